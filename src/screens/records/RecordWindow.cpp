#include "screens/records/RecordWindow.h"

#include "screens/records/ClassChart.h"
#include "records/Csv.h"
#include "screens/records/RecordPrint.h"
#include "screens/records/RecordModel.h"
#include "kit/Fonts.h"
#include "kit/MessageBoxes.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#if QT_CONFIG(thread)
#include <QtConcurrent/QtConcurrentRun>
#endif

namespace records {

namespace {

// Beside a cell's text: the style's margins; beside a header's, the sort arrow too.
constexpr int kCellExtra = 16;
constexpr int kHeaderExtra = 36;
constexpr int kPageBarWidth = 160;
constexpr int kNameCharacters = 16;

// The page reached as a bar of the 88 pages, with the number on it.
class PageBarDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *row = index.data(RecordModel::kRowRole).value<const LearnerRow *>();
        if (!row || row->state != RecordState::Readable) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, QModelIndex());
        const QRect inner = option.rect.adjusted(3, 4, -3, -4);
        painter->save();
        painter->fillRect(inner, QColor(235, 235, 235));
        QRect done = inner;
        done.setWidth(inner.width() * (row->pagesPassed + 1) / kPages);
        painter->fillRect(done, ClassChart::levelColour(row->secondsPerPage).lighter(150));
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(inner.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1 / %2").arg(row->pagesPassed + 1).arg(kPages));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(qMax(size.width(), kPageBarWidth));
        return size;
    }
};

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

RecordWindow::RecordWindow(const QString &folder, ui::MessageBoxes &boxes, QWidget *parent)
    : QWidget(parent, Qt::Window), m_folder(QDir(folder).absolutePath()), m_boxes(boxes)
{
    setObjectName(QStringLiteral("records"));
    setWindowTitle(QStringLiteral(u"きろく"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ui::font(ui::kGothic, 11));

    auto *folderLabel = new QLabel(QDir::toNativeSeparators(m_folder), this);
    folderLabel->setObjectName(QStringLiteral("folder"));
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reload = button(QStringLiteral(u"よみなおす"), "reload", this);
    m_csv = button(QStringLiteral(u"CSV に書き出す"), "csv", this);
    m_print = button(QStringLiteral(u"いんさつ"), "print", this);
    auto *closeButton = button(QStringLiteral(u"とじる"), "close", this);
    connect(m_reload, &QPushButton::clicked, this, &RecordWindow::reload);
    connect(m_csv, &QPushButton::clicked, this, &RecordWindow::askCsv);
    connect(m_print, &QPushButton::clicked, this, &RecordWindow::askPrint);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *top = new QHBoxLayout;
    top->addWidget(folderLabel, 1);
    top->addWidget(m_reload);
    top->addWidget(m_csv);
    top->addWidget(m_print);
    top->addWidget(closeButton);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    m_problem->hide();

    m_model = new RecordModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(RecordModel::kSortRole);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 10);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegateForColumn(Page, new PageBarDelegate(m_table));
    // Wide enough for what a class usually holds before the folder is read; fitted to it after.
    const QFontMetrics metrics = m_table->fontMetrics();
    const QString typical[ColumnCount] = {
        QString(8, QChar(0x3042)), unreadableText(), QString(), QStringLiteral("2026/11/30 15:04"),
        unreadableLogText(), nigateText(9, 9), QStringLiteral(u"雨(99) 休(99) 小(99) 男(99) 上(99)"),
    };
    for (int c = 0; c < ColumnCount; ++c) {
        int header = 0;
        for (const QString &line : columnHeading(c).split(QLatin1Char('\n')))
            header = qMax(header, metrics.horizontalAdvance(line) + kHeaderExtra);
        m_table->setColumnWidth(c, qMax(header, c == Page ? kPageBarWidth : metrics.horizontalAdvance(typical[c]) + kCellExtra));
    }
    connect(m_sorted, &QSortFilterProxyModel::layoutChanged, this, &RecordWindow::refreshChart);
    connect(m_sorted, &QSortFilterProxyModel::modelReset, this, &RecordWindow::refreshChart);

    m_chart = new ClassChart;
    auto *chartArea = m_chartArea = new QScrollArea(this);
    chartArea->setObjectName(QStringLiteral("chartArea"));
    chartArea->setWidget(m_chart);
    chartArea->setWidgetResizable(true);
    chartArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_classKanji = new QLabel(this);
    m_classKanji->setObjectName(QStringLiteral("classKanji"));
    m_classKanji->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_classKanji->setMinimumWidth(200);
    m_classKanji->setTextFormat(Qt::RichText);

    auto *below = new QWidget(this);
    auto *belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->addWidget(chartArea, 1);
    belowLayout->addWidget(m_classKanji);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_problem);
    layout->addWidget(splitter, 1);

#if QT_CONFIG(thread)
    connect(&m_reading, &QFutureWatcher<ClassRecord>::finished, this, [this] { showRecord(m_reading.result()); });
#endif
    resize(qMax(1000, neededWidth()), 700);
    reload();
}

RecordWindow::~RecordWindow()
{
    // The reading holds no pointer into the window; its result is simply dropped.
#if QT_CONFIG(thread)
    m_reading.disconnect(this);
#endif
}

void RecordWindow::reload()
{
    if (m_readingShown)
        return;
    // Until the folder is read there is nothing to write or print: a click would give a CSV of the
    // header alone and an empty printout.
    setReading(true);
    m_problem->setText(QStringLiteral(u"よみこんでいます…"));
    m_problem->show();
#if QT_CONFIG(thread)
    m_reading.setFuture(QtConcurrent::run(&readingThreads(), readFolder, m_folder));
#else
    // The browser's toolkit has one thread: the folder is read once 「よみこんでいます…」 is shown.
    QTimer::singleShot(0, this, [this] { showRecord(readFolder(m_folder)); });
#endif
}

bool RecordWindow::loading() const
{
    return m_readingShown;
}

void RecordWindow::setReading(bool reading)
{
    m_readingShown = reading;
    for (QPushButton *b : {m_reload, m_csv, m_print})
        b->setEnabled(!reading);
}

const ClassRecord &RecordWindow::record() const
{
    return m_model->record();
}

void RecordWindow::showRecord(ClassRecord record)
{
    const QString problem = record.problem;
    m_model->setRecord(std::move(record));
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    setReading(false);
    fitColumns();

    QString kanji = QStringLiteral(u"<b>クラスで　よくまちがえる漢字</b><br>");
    if (m_model->record().classKanji.isEmpty())
        kanji += QStringLiteral(u"まだ　ありません");
    for (const KanjiCount &k : m_model->record().classKanji)
        kanji += QStringLiteral(u"<span style=\"font-size: 16pt\">%1</span>　%2回<br>")
                     .arg(k.kanji.toHtmlEscaped())
                     .arg(k.count);
    const QString incomplete = classKanjiIncompleteText(m_model->record().unreadableLogs);
    if (!incomplete.isEmpty())
        kanji += QStringLiteral("<span style=\"color: rgb(192, 0, 0)\">%1</span>").arg(incomplete.toHtmlEscaped());
    m_classKanji->setText(kanji);
    refreshChart();
    emit loaded();
}

// Each column as wide as what it holds, the name's up to kNameCharacters full-width characters
// (a longer name is cut with "…" and shown whole in its tool tip). After the first reading the
// window grows to show every column whole, if the screen has the room.
void RecordWindow::fitColumns()
{
    // Measured straight from the cells' text: the view's own fitting lays out every cell of a
    // thousand rows through the style, a tenth of a second per column on the UI thread.
    const QFontMetrics metrics = m_table->fontMetrics();
    const int most = metrics.horizontalAdvance(QString(kNameCharacters, QChar(0x3042))) + kCellExtra;
    for (const int c : {Name, Level, Saved, WrongPairs, Nigate, Kanji}) {
        const int before = m_table->columnWidth(c);
        int widest = 0;
        for (const LearnerRow &row : record().learners)
            widest = qMax(widest, metrics.horizontalAdvance(cellText(row, c)));
        int width = widest + kCellExtra;
        if (c == Name)
            width = qMin(width, most);
        // Never narrower than it was: a short class, or a reading afresh, does not undo the
        // width the window opened with or the teacher gave it.
        m_table->setColumnWidth(c, qMax(width, before));
    }
    if (m_fitted)
        return;
    m_fitted = true;
    const QScreen *shown = screen();
    const int room = shown ? shown->availableGeometry().width() : width();
    if (width() < neededWidth())
        resize(qMin(room, neededWidth()), height());
}

int RecordWindow::neededWidth() const
{
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth()
                + m_table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c)
        width += m_table->columnWidth(c);
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins(11, 11, 11, 11);
    return width + margins.left() + margins.right();
}

QList<LearnerRow> RecordWindow::shownRows() const
{
    QList<LearnerRow> rows;
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        rows.append(m_model->record().learners.at(m_sorted->mapToSource(m_sorted->index(r, 0)).row()));
    return rows;
}

void RecordWindow::refreshChart()
{
    QList<const LearnerRow *> rows;
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        rows.append(&m_model->record().learners.at(m_sorted->mapToSource(m_sorted->index(r, 0)).row()));
    m_chart->setRows(std::move(rows));
    // The chart scrolls across, never up and down: its area is always as high as the chart needs,
    // so no name under a bar is cut at the bottom.
    m_chartArea->setMinimumHeight(m_chart->minimumSizeHint().height() + 2 * m_chartArea->frameWidth()
                                  + m_chartArea->horizontalScrollBar()->sizeHint().height());
}

bool RecordWindow::exportCsv(const QString &fileName)
{
    return writeCsv(fileName, shownRows());
}

void RecordWindow::printTo(QPrinter &printer)
{
    printReport(printer, record(), shownRows(), m_chart);
}

void RecordWindow::askCsv()
{
    if (m_readingShown)
        return;
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(QStringLiteral(u"きろく.csv"));
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral(u"CSV に書き出す"), start,
                                                          QStringLiteral("CSV (*.csv)"));
    if (fileName.isEmpty())
        return;
    const QString refused = csvTargetProblem(fileName, m_folder);
    if (!refused.isEmpty()) {
        m_boxes.inform(this, refused, QStringLiteral(u"きろく"));
        return;
    }
    if (!exportCsv(fileName))
        m_boxes.inform(this, QStringLiteral(u"「%1」に　書き出せませんでした。").arg(QDir::toNativeSeparators(fileName)),
                       QStringLiteral(u"きろく"));
}

void RecordWindow::askPrint()
{
    if (m_readingShown)
        return;
    // Opened, not run in a loop of its own: the browser's toolkit has no nested event loops, and
    // the window goes on answering beside it. The printer lives as long as the preview.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setDocName(QStringLiteral(u"きろく"));
    auto *preview = new QPrintPreviewDialog(printer, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral(u"いんさつ"));
    connect(preview, &QObject::destroyed, [printer] { delete printer; });
    connect(preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { printTo(*p); });
    preview->open();
}

} // namespace records
