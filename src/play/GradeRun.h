#pragma once

namespace play {

// The pages of one grade in a practice game, in order: a chosen grade starts on its first page,
// つぎ moves on but never past the last, and the last page cleared ends the grade.
class GradeRun
{
public:
    // A grade and the number of its pages in the bank.
    void choose(int grade, int pages);
    // ほかの学年: no grade until the next is chosen.
    void leave();
    // さいしょから: the first page again.
    void restart() { m_pageInGrade = 0; }
    // False, and nothing moves, on the last page or without a grade.
    bool next();

    int grade() const { return m_grade; }
    // The page index within the grade, from 0.
    int pageInGrade() const { return m_pageInGrade; }
    // A page cleared now ends the grade.
    bool onLastPage() const { return m_grade > 0 && m_pageInGrade >= m_pages - 1; }

private:
    int m_grade = 1;
    int m_pages = 0;
    int m_pageInGrade = 0;
};

} // namespace play
