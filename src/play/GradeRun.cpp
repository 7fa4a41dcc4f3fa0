#include "play/GradeRun.h"

namespace play {

void GradeRun::choose(int gakunen, int pages)
{
    m_gakunen = gakunen;
    m_pages = pages;
    m_kai = 0;
}

void GradeRun::leave()
{
    m_gakunen = 0;
    m_pages = 0;
    m_kai = 0;
}

bool GradeRun::next()
{
    if (m_gakunen < 1 || m_kai >= m_pages - 1)
        return false;
    ++m_kai;
    return true;
}

} // namespace play
