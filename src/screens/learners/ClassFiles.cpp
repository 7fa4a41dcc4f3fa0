/*
 * Carries out the teacher's download and load of class files. Each request runs through
 * writelater::compute with copies of the folder and bytes, and its reply clears m_busy and tells
 * the outcome in a message box. refusalText and problemText turn classzip outcomes into lines of
 * text, and downloadProblemText and loadedText set those lines under the child's sentence. m_busy
 * lets only one download or load be pending at a time. A load that wrote files also calls
 * m_changed, and every reply ends by emitting told.
 */
#include "screens/learners/ClassFiles.h"

#include "kit/MessageBoxes.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/WriteLater.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QWidget>

namespace {

const QString kTitle = QStringLiteral(u"ことのは丸　Ver 3");
const QString kErrorTitle = QStringLiteral(u"エラー");

// One fixed sentence per refusal; only DamagedList fills in a name, the listed one that cannot be
// a file name.
QString refusalText(const classzip::Refused &refused)
{
    using classzip::Refusal;
    switch (refused.why) {
    case Refusal::NotZip:
        return QStringLiteral(u"zip のファイルではありません。");
    case Refusal::DamagedZip:
        return QStringLiteral(u"zip のファイルがこわれているか、とちゅうまでしかありません。");
    case Refusal::Empty:
        return QStringLiteral(u"zip の中に何もありません。");
    case Refusal::TooMany:
        return QStringLiteral(u"クラスのファイルにしては、ファイルが多すぎます。");
    case Refusal::TooLarge:
        return QStringLiteral(u"クラスのファイルにしては、大きすぎます。");
    case Refusal::DamagedList:
        return QStringLiteral(u"学習者の一覧に、ファイルの名前にできない名前「%1」があります。").arg(refused.listedName);
    case Refusal::InFolder:
        return QStringLiteral(u"フォルダの中にあります（zip の中のファイルは、フォルダに入れずに置いてください）。");
    case Refusal::NotClassFile:
        return QStringLiteral(u"ことのは丸のファイルではありません。");
    case Refusal::UnusableName:
        return QStringLiteral(u"ファイルの名前にできない名前の学習者のファイルです。");
    case Refusal::SameFile:
        return QStringLiteral(u"同じファイルが二つあります。一つ目を読みこみました。");
    case Refusal::NotListed:
        return QStringLiteral(u"一覧にいない学習者のファイルです。");
    case Refusal::DamagedRecord:
        return QStringLiteral(u"きろくのファイルがこわれています。");
    case Refusal::Damaged:
        return QStringLiteral(u"こわれています。");
    case Refusal::Encrypted:
        return QStringLiteral(u"パスワードがかかっています。");
    case Refusal::Unsupported:
        return QStringLiteral(u"ことのは丸の読めない形でちぢめられています。");
    }
    // Reached only by a value outside the enumerators, which gives an empty reason.
    return QString();
}

// Busy and Unwritable are the folder lock's own; the rest are the zip's.
QString problemText(classzip::Problem problem, const QStringList &files, const QString &folder)
{
    using classzip::Problem;
    // Every teacher's detail starts with two carriage returns, a blank line under the child's
    // sentence it is appended to; None adds nothing.
    switch (problem) {
    case Problem::None:
        break;
    case Problem::Busy:
        return folderProblemText(FolderProblem::Busy, folder);
    case Problem::Unwritable:
        return folderProblemText(FolderProblem::Unwritable, folder);
    case Problem::NoList:
        return QStringLiteral(u"\r\r（先生へ）フォルダ「%1」に学習者の一覧（so7siyou.dat）がありません。")
            .arg(QDir::toNativeSeparators(folder));
    case Problem::Unreadable:
        return QStringLiteral(u"\r\r（先生へ）読めないファイルがあります：%1").arg(files.join(QStringLiteral(u"、")));
    case Problem::WriteFailed:
        return QStringLiteral(u"\r\r（先生へ）「%1」を書きこめませんでした。フォルダのファイルは、読みこむ前のままです。")
            .arg(files.join(QStringLiteral(u"、")));
    }
    return QString();
}

} // namespace

// m_parent is both the QObject parent, which deletes this object with that widget, and the widget
// the boxes open over.
ClassFiles::ClassFiles(QWidget *parent, ui::MessageBoxes &boxes, const QString &folder, std::function<void()> changed)
    : QObject(parent), m_parent(parent), m_boxes(boxes), m_folder(folder), m_changed(std::move(changed))
{
}

QString ClassFiles::downloadProblemText(const classzip::Download &download, const QString &folder)
{
    return QStringLiteral(u"クラスのファイルを　まとめられなかったよ。")
           + problemText(download.problem, download.files, folder);
}

QString ClassFiles::loadedText(const classzip::Loaded &loaded, const QString &folder)
{
    QString text;
    // Whole means the file gave nothing, for example two entries that were both refused, with
    // nothing written and no folder problem: the box says it could not load and then lists both
    // entries.
    const bool whole = !loaded.refused.isEmpty() && loaded.filesWritten == 0
                       && loaded.problem == classzip::Problem::None;
    // A folder problem takes the place of the count and also leaves the refusal list off.
    if (loaded.problem != classzip::Problem::None) {
        text = QStringLiteral(u"よみこめなかったよ。") + problemText(loaded.problem, loaded.files, folder);
    } else if (whole) {
        text = QStringLiteral(u"よみこめなかったよ。\r");
    } else {
        // Otherwise the count is told, for example 2 learners and 5 files written, even when some
        // entries were refused.
        text = QStringLiteral(u"よみこんだよ。\r\r（先生へ）学習者%1人の、%2このファイルを読みこみました。")
                   .arg(loaded.learners)
                   .arg(loaded.filesWritten);
        if (!loaded.added.isEmpty())
            text += QStringLiteral(u"\r一覧にくわえた学習者：%1").arg(loaded.added.join(QStringLiteral(u"、")));
    }
    if (!loaded.refused.isEmpty() && loaded.problem == classzip::Problem::None) {
        text += QStringLiteral(u"\r\r読みこまなかったもの：");
        for (const classzip::Refused &refused : loaded.refused)
            text += QStringLiteral(u"\r・%1　%2").arg(refused.entry, refusalText(refused));
    }
    return text;
}

void ClassFiles::download()
{
    // A second request while a job is pending is dropped, not queued; only the reply clears
    // m_busy.
    if (m_busy)
        return;
    m_busy = true;
    // The job gets a copy of the folder, not this object, and the reply either tells the problem
    // or hands the zip bytes to the save dialog.
    writelater::compute<classzip::Download>([folder = m_folder] { return classzip::download(folder); }, this,
                                            [this](classzip::Download download) {
                                                m_busy = false;
                                                if (download.problem != classzip::Problem::None) {
                                                    m_boxes.inform(m_parent, downloadProblemText(download, m_folder),
                                                                   kErrorTitle);
                                                } else {
                                                    // The browser downloads it; a PC asks where to save it.
                                                    QFileDialog::saveFileContent(download.zip, download.fileName);
                                                }
                                                emit told();
                                            });
}

void ClassFiles::chooseAndLoad()
{
    // The guard covers a choice that comes back after this object has been deleted.
    QFileDialog::getOpenFileContent(
        QStringLiteral(u"ことのは丸のファイル (*.zip *.dat *.mis *.nig *.jkn)"),
        [guard = QPointer<ClassFiles>(this)](const QString &fileName, const QByteArray &bytes) {
            // Nothing chosen: the dialog was closed.
            if (guard && !fileName.isEmpty())
                guard->load(fileName, bytes);
        });
}

void ClassFiles::load(const QString &fileName, const QByteArray &bytes)
{
    if (m_busy)
        return;
    m_busy = true;
    // Folder, name and bytes are copied into the job, so the dialog's buffer need not outlive this
    // call.
    writelater::compute<classzip::Loaded>(
        [folder = m_folder, fileName, bytes] { return classzip::load(folder, bytes, fileName); }, this,
        [this](classzip::Loaded loaded) {
            m_busy = false;
            // The screen's list is read again only when the folder actually changed.
            if (loaded.filesWritten > 0 && m_changed)
                m_changed();
            // A partial load with refusals is told under the error title, even though its files
            // were written.
            const bool fine = loaded.problem == classzip::Problem::None && loaded.refused.isEmpty();
            m_boxes.inform(m_parent, loadedText(loaded, m_folder), fine ? kTitle : kErrorTitle);
            emit told();
        });
}
