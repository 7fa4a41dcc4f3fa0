#pragma once

namespace play {

// How a cleared card-flip page is rated, from its tries alone: the colour of the praise, its
// words and the wave that goes with them.
struct Rating {
    int qbColor;
    const char16_t *praise;
    const char16_t *advice;
    const char *wave;
};

const Rating &rateTries(int tries);

} // namespace play
