#pragma once

#include <QString>

// The maker's own values, shown in the test-mode notice, the credits box and the help panels.
namespace maker {

inline const QString kContactAddress = QStringLiteral("kotonohamaru@example.jp");
inline const QString kCredits = QStringLiteral(u"ことのは丸　Ver 3\rつくったひと：ことのは丸をつくる会");
inline const QString kSchoolAndName = QStringLiteral(u"ことのは丸をつくる会");

} // namespace maker
