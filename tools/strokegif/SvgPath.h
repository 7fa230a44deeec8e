#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strokegif {

/// A point in the coordinate system of the path data.
struct Point {
    double x = 0;
    double y = 0;
};

/// One drawing command of an outline, with every coordinate made absolute
/// and quadratic curves kept as they are (the renderer raises them).
struct PathSegment {
    enum class Kind { MoveTo, LineTo, QuadTo, CubicTo, Close };
    Kind kind = Kind::MoveTo;
    /// MoveTo/LineTo use points[0]; QuadTo uses control points[0] and end
    /// points[1]; CubicTo uses points[0], points[1] and end points[2].
    Point points[3];
};

/// An outline parsed from SVG path data (commands M, L, H, V, Q, C, Z in
/// absolute and relative form, with implicit repetition).
class SvgPath {
public:
    /// Parses path data. On malformed data returns nothing and sets `error`
    /// to a message that names the offending position.
    static std::optional<SvgPath> parse(std::string_view data, std::string& error);

    /// The segments in drawing order.
    const std::vector<PathSegment>& segments() const { return segments_; }

    /// Every point the segments mention, control points included; their
    /// bounding box encloses the outline.
    std::vector<Point> allPoints() const;

    /// The outline as polygons, one per subpath, its curves replaced by
    /// straight pieces that stray at most `tolerance` from them (in the
    /// path's units). A closing point equal to the first is left out.
    std::vector<std::vector<Point>> flattened(double tolerance) const;

private:
    std::vector<PathSegment> segments_;
};

} // namespace strokegif
