/*
 * Derives the paging values from four inputs in calcuate(), which the constructors run; the
 * setters only store, so calcuate() must be called again after an input changes.
 */
#include "app/Page.h"

#include <algorithm>
#include <cmath>

Page::Page(int curentPageNo, int recordCount) : Page(curentPageNo, recordCount, 4, 10) {}

Page::Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize)
    : curentPageNo_(curentPageNo), pageRecordCount_(pageRecordCount), recordCount_(recordCount), scopeSize_(scopeSize) {
    calcuate();
}

void Page::calcuate() {
    pageCount_ =
        pageRecordCount_ == 0
            ? 0
            : static_cast<int>(std::ceil(static_cast<double>(recordCount_) / static_cast<double>(pageRecordCount_)));
    pageRecordNo_ = pageRecordCount_ * (curentPageNo_ - 1);
    first_ = 1;
    last_ = pageCount_;
    next_ = std::min(curentPageNo_ + 1, pageCount_);
    prev_ = std::max(curentPageNo_ - 1, 1);
    scopeStart_ = std::max(curentPageNo_ - scopeSize_ / 2, 1);
    scopeLast_ = std::min(scopeStart_ + scopeSize_, pageCount_);
    // Near the end the window is moved back: 45 records at 4 a page make 12 pages, and page 10
    // with size 10 turns 5..12 into 2..12.
    if (scopeLast_ - scopeStart_ < scopeSize_) scopeStart_ = std::max(scopeLast_ - scopeSize_, 1);
}
