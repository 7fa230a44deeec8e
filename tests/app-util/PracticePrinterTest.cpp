#include "app/PracticePrinter.h"

#include <gtest/gtest.h>

namespace {

// Where the notice says the sheet went: never a path that reads as relative.
TEST(PracticePrinterNotice, ShowsTheWholePathOrMarksWhereItIsCut) {
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"/root/lesson-b1-szb-1.pdf", "/root/lesson-b1-szb-1.pdf"},
        {"/lesson.pdf", "/lesson.pdf"},
        {"/home/a-long-family-name/Documents/lesson-b1-szb-1.pdf", "\u2026/Documents/lesson-b1-szb-1.pdf"},
        {"/home/someone/\u6587\u6863/record-12-with-a-long-name.pdf",
         "\u2026/\u6587\u6863/record-12-with-a-long-name.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(PracticePrinter::shownPath(c.written), c.shown) << c.written;
}

} // namespace
