#pragma once
// Paging arithmetic for a list shown a page at a time with a window of page
// numbers: from the current page, the record count, the records per page and
// the window size it derives the page count, the first record of the page,
// the neighbours and the visible window.

class Page {
public:
    /// 4 records per page, a window of 10 page numbers.
    Page(int curentPageNo, int recordCount);
    Page(int curentPageNo, int recordCount, int pageRecordCount, int scopeSize);

    /// Recomputes every derived field from the four inputs; 0 records per page
    /// gives 0 pages rather than a division by zero.
    void calcuate();

    int getCurentPageNo() const { return curentPageNo_; }
    void setCurentPageNo(int v) { curentPageNo_ = v; }
    int getPageRecordCount() const { return pageRecordCount_; }
    void setPageRecordCount(int v) { pageRecordCount_ = v; }
    int getRecordCount() const { return recordCount_; }
    void setRecordCount(int v) { recordCount_ = v; }
    int getScopeSize() const { return scopeSize_; }
    void setScopeSize(int v) { scopeSize_ = v; }
    int getPageCount() const { return pageCount_; }
    void setPageCount(int v) { pageCount_ = v; }
    int getPageRecordNo() const { return pageRecordNo_; }
    void setPageRecordNo(int v) { pageRecordNo_ = v; }
    int getFirst() const { return first_; }
    void setFirst(int v) { first_ = v; }
    int getLast() const { return last_; }
    void setLast(int v) { last_ = v; }
    int getNext() const { return next_; }
    void setNext(int v) { next_ = v; }
    int getPrev() const { return prev_; }
    void setPrev(int v) { prev_ = v; }
    int getScopeStart() const { return scopeStart_; }
    void setScopeStart(int v) { scopeStart_ = v; }
    int getScopeLast() const { return scopeLast_; }
    void setScopeLast(int v) { scopeLast_ = v; }

private:
    int curentPageNo_ = 1;
    int pageRecordCount_ = 4;
    int recordCount_ = 0;
    int scopeSize_ = 10;
    int pageCount_ = 0;
    int pageRecordNo_ = 0;
    int first_ = 1;
    int last_ = 0;
    int next_ = 0;
    int prev_ = 1;
    int scopeStart_ = 1;
    int scopeLast_ = 0;
};
