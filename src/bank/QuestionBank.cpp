/*
 * Converts between a grade with a 1-based page and that page's place in the flat kPages array,
 * which lists the pages grade by grade in order. It also gives each grade's page count and
 * captions. Grades outside 1..6 yield 0, empty text, nullopt or nullptr.
 */
#include "bank/QuestionBank.h"

namespace bank {

namespace {
constexpr std::array<int, kGradeCount> kPagesPerGrade = {10, 12, 15, 18, 17, 16};

bool validGrade(int grade) { return grade >= 1 && grade <= kGradeCount; }
} // namespace

int pageCount(int grade)
{
    return validGrade(grade) ? kPagesPerGrade[grade - 1] : 0;
}

QString gradeCaption(int grade)
{
    return validGrade(grade) ? QString(QChar(u'０' + grade)) + QStringLiteral(u"年") : QString();
}

QString pageCountCaption(int grade)
{
    static const std::array<QString, kGradeCount> captions = {
        QStringLiteral(u"全１０ページ"),
        QStringLiteral(u"全１２ページ         "),
        QStringLiteral(u"全１５ページ         "),
        QStringLiteral(u"全１８ページ         "),
        QStringLiteral(u"全１７ページ         "),
        QStringLiteral(u"全１６ページ"),
    };
    return validGrade(grade) ? captions[grade - 1] : QString();
}

std::optional<int> sequenceIndex(int grade, int page)
{
    if (page < 1 || page > pageCount(grade))
        return std::nullopt;
    int index = page - 1;
    // Adds the pages of every earlier grade: grade 2, page 3 gives 2 + 10 = 12.
    for (int g = 1; g < grade; ++g)
        index += pageCount(g);
    return index;
}

std::optional<GradePage> gradePage(int sequenceIndex)
{
    if (sequenceIndex < 0 || sequenceIndex >= kPageCount)
        return std::nullopt;
    int g = 1;
    // Takes away whole grades until the index falls inside one: index 25 loses 10 and then 12,
    // leaving 3, which is grade 3, page 4.
    while (sequenceIndex >= pageCount(g)) {
        sequenceIndex -= pageCount(g);
        ++g;
    }
    return GradePage{g, sequenceIndex + 1};
}

const PageData *findPage(int grade, int page)
{
    const auto index = sequenceIndex(grade, page);
    return index ? &kPages[*index] : nullptr;
}

const PageData *findPage(int sequenceIndex)
{
    if (sequenceIndex < 0 || sequenceIndex >= kPageCount)
        return nullptr;
    return &kPages[sequenceIndex];
}

} // namespace bank
