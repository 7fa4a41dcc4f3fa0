#pragma once

#include "classzip/ClassZip.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;
namespace ui {
class MessageBoxes;
}

// The teacher's way to take a class's files out of the program's folder and to put them in: in the
// browser the only way at all, as its storage is the program's alone; on a PC a copy of the class
// for another PC or for the browser. Both go through the learner files' writer, as every change does,
// and the files through the system's own file dialogs (the browser's download and file choice).
class ClassFiles : public QObject
{
    Q_OBJECT
public:
    // `changed` is called once a load has changed the folder: the list on show must be read again.
    ClassFiles(QWidget *parent, ui::MessageBoxes &boxes, const QString &folder, std::function<void()> changed);

    // The whole class as one zip, saved where the teacher says.
    void download();
    // A zip, or one of the class's files, chosen by the teacher.
    void chooseAndLoad();
    // The bytes of such a file, loaded: what the file dialog hands over.
    void load(const QString &fileName, const QByteArray &bytes);

    static QString downloadProblemText(const classzip::Download &download, const QString &folder);
    static QString loadedText(const classzip::Loaded &loaded, const QString &folder);

signals:
    // For tests and the screen reader: the outcome was told.
    void told();

private:
    QWidget *m_parent;
    ui::MessageBoxes &m_boxes;
    QString m_folder;
    std::function<void()> m_changed;
    bool m_busy = false;
};
