#pragma once

#include <QProxyStyle>

// The platform's own style, unchanged in every look, except that the menu bar's overflow arrow is
// fetched only when it is first drawn: a menu bar fetches it when it is made, and fetching it
// opens every image plugin there is, which costs the cover screen's first frame several
// milliseconds for an arrow that a full-screen menu of two items never shows.
class ProgramStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
