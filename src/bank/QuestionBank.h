#pragma once

#include "play/Levels.h"

#include <QString>
#include <array>
#include <optional>

namespace bank {

constexpr int kPageCount = play::kBankPages;
constexpr int kGradeCount = 6;
constexpr int kPairsPerPage = 6;

struct PairData {
    const char16_t *kanji;
    const char16_t *reading;
    int divisor; // the reading is shown at the card font size divided by this
};

struct PageData {
    int grade;
    int page; // 1-based within the grade
    std::array<PairData, kPairsPerPage> pairs;
};

extern const std::array<PageData, kPageCount> kPages;

struct GradePage {
    int grade;
    int page;
    bool operator==(const GradePage &) const = default;
};

// 0 for a grade outside 1..6.
int pageCount(int grade);
// "全１０ページ" and so on; grades 2 to 5 carry nine trailing blanks. Empty for no grade.
QString pageCountCaption(int grade);
// 「１年」…「６年」, the grade in a full-width digit; empty outside 1..6.
QString gradeCaption(int grade);

std::optional<int> sequenceIndex(int grade, int page);
std::optional<GradePage> gradePage(int sequenceIndex);

const PageData *findPage(int grade, int page);
const PageData *findPage(int sequenceIndex);

} // namespace bank
