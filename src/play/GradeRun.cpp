/*
 * Holds the page within a chosen grade. After leave, grade 0 means no grade, so next refuses to
 * move and onLastPage is false.
 */
#include "play/GradeRun.h"

namespace play {

void GradeRun::choose(int grade, int pages)
{
    m_grade = grade;
    m_pages = pages;
    m_pageInGrade = 0;
}

void GradeRun::leave()
{
    m_grade = 0;
    m_pages = 0;
    m_pageInGrade = 0;
}

bool GradeRun::next()
{
    if (m_grade < 1 || m_pageInGrade >= m_pages - 1)
        return false;
    ++m_pageInGrade;
    return true;
}

} // namespace play
