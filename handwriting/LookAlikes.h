#pragma once
// The look-alike pairs a teacher marks wrong when one is written for the
// other, for the judge's tests and benchmark. Each pair is tried both ways.

namespace handwriting {

struct LookAlike {
    const char* first;
    const char* second;
    /// Whether our stroke data draws the two apart by more than a child's hand
    /// varies. 己 and 已 are drawn with the same strokes whose one difference,
    /// where the last stroke starts, is 48 units of the 1024 grid: less than a
    /// child's stroke ends wander, so the judge cannot tell them apart and
    /// their rate is shown, not held to the goal.
    bool toldApart = true;
};

inline constexpr LookAlike kLookAlikes[] = {
    {"土", "士"}, {"末", "未"}, {"己", "已", false}, {"入", "人"}, {"夫", "天"}, {"由", "田"},
    {"目", "日"}, {"太", "大"}, {"玉", "王"},        {"本", "木"}, {"力", "刀"}, {"千", "干"},
    {"午", "牛"}, {"百", "白"}, {"贝", "见"},        {"申", "甲"}, {"体", "休"}, {"间", "问"},
    {"令", "今"}, {"右", "石"}, {"由", "甲"},        {"田", "申"},
};

} // namespace handwriting
