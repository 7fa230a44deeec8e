/*
 * Turns SVG path text into absolute drawing segments and derives polygons or a plain point list
 * from them. Parsing runs a cursor over the text: each pass of the loop settles the current
 * command, reads its arguments, builds one segment relative to the pen and then moves the pen to
 * that segment's end. The resulting segment list is all that the flattening and point-listing
 * methods read, so they need no knowledge of relative coordinates or repeated commands. Flattening
 * keeps a pen of its own and splits curves recursively until they are straight enough.
 */
#include "tools/strokegif/SvgPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace strokegif {
namespace {

// A cursor over path data that follows the SVG grammar closely enough for
// font outlines: numbers may be separated by spaces or commas or simply run
// together ("1-2", "0.5.5"), commands may repeat their arguments implicitly.
class PathCursor {
public:
    // Holds a view, not a copy, so the text must outlive the cursor.
    explicit PathCursor(std::string_view text) : text_(text) {}

    void skipSeparators() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }

    // Steps over separators first, so trailing blanks or commas count as the end, and position()
    // afterwards points at the next token.
    bool atEnd() {
        skipSeparators();
        return pos_ >= text_.size();
    }

    // Judges by the first character alone; a lone "-" passes here and is refused later by
    // readNumber.
    bool nextIsNumber() {
        skipSeparators();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }

    // Has no bounds check: call it only after atEnd() has returned false.
    char takeCommand() { return text_[pos_++]; }

    // Finds the extent of the number first, then converts exactly that range. A second dot ends
    // the number, so "0.5.5" yields 0.5 and then .5. On failure the cursor stays at the start of
    // the number, which is the offset the error message reports.
    bool readNumber(double& value) {
        skipSeparators();
        const size_t start = pos_;
        size_t end = start;
        if (end < text_.size() && (text_[end] == '-' || text_[end] == '+')) ++end;
        bool digits = false;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
            ++end;
            digits = true;
        }
        if (end < text_.size() && text_[end] == '.') {
            ++end;
            while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) {
                ++end;
                digits = true;
            }
        }
        if (!digits) return false;
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            size_t exp = end + 1;
            if (exp < text_.size() && (text_[exp] == '-' || text_[exp] == '+')) ++exp;
            const size_t expDigits = exp;
            while (exp < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exp]))) ++exp;
            // The exponent belongs to the number only if digits follow it; otherwise the number
            // ends before the "e".
            if (exp > expDigits) end = exp;
        }
        // from_chars rejects a leading '+', so step over it.
        const size_t parseStart = text_[start] == '+' ? start + 1 : start;
        const auto result = std::from_chars(text_.data() + parseStart, text_.data() + end, value);
        // Also refuses values a double can't hold, such as 1e999.
        if (result.ec != std::errc() || result.ptr != text_.data() + end || !std::isfinite(value)) return false;
        pos_ = end;
        return true;
    }

    size_t position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Gives the count for one repetition of the command. Unknown letters give -1, because 0 is a valid
// count for Z.
int argumentCount(char command) {
    switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M':
    case 'L': return 2;
    case 'H':
    case 'V': return 1;
    case 'Q': return 4;
    case 'C': return 6;
    case 'Z': return 0;
    default: return -1;
    }
}

std::string errorAt(size_t position, const std::string& what) {
    return what + " at offset " + std::to_string(position);
}

// The segment a command draws from the pen position `current`.
PathSegment makeSegment(char command, const double* args, Point current) {
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const Point origin = relative ? current : Point{0, 0};
    // All points of one relative command are offset from the pen position before the command, not
    // from each other.
    auto at = [&](int i) { return Point{origin.x + args[i], origin.y + args[i + 1]}; };
    PathSegment segment;
    switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M':
        segment.kind = PathSegment::Kind::MoveTo;
        segment.points[0] = at(0);
        break;
    case 'L':
        segment.kind = PathSegment::Kind::LineTo;
        segment.points[0] = at(0);
        break;
    case 'H':
        segment.kind = PathSegment::Kind::LineTo;
        // Only x is given, so y comes from the pen: "h5" at (10, 20) ends at (15, 20).
        segment.points[0] = {origin.x + args[0], current.y};
        break;
    case 'V':
        segment.kind = PathSegment::Kind::LineTo;
        segment.points[0] = {current.x, origin.y + args[0]};
        break;
    case 'Q':
        segment.kind = PathSegment::Kind::QuadTo;
        segment.points[0] = at(0);
        segment.points[1] = at(2);
        break;
    case 'C':
        segment.kind = PathSegment::Kind::CubicTo;
        segment.points[0] = at(0);
        segment.points[1] = at(2);
        segment.points[2] = at(4);
        break;
    // Only Z gets here, since parse has already refused letters without an argument count.
    default: segment.kind = PathSegment::Kind::Close; break;
    }
    return segment;
}

// Where the pen is after a segment.
Point endPoint(const PathSegment& segment, Point subpathStart) {
    switch (segment.kind) {
    case PathSegment::Kind::MoveTo:
    case PathSegment::Kind::LineTo: return segment.points[0];
    case PathSegment::Kind::QuadTo: return segment.points[1];
    case PathSegment::Kind::CubicTo: return segment.points[2];
    case PathSegment::Kind::Close: break;
    }
    // Closing takes the pen back to where the subpath began, so a relative command after Z counts
    // from there.
    return subpathStart;
}

} // namespace

std::optional<SvgPath> SvgPath::parse(std::string_view data, std::string& error) {
    PathCursor cursor(data);
    SvgPath path;
    Point current;
    Point subpathStart;
    // Kept across passes so that further numbers repeat the command; 0 means none has been seen
    // yet.
    char command = 0;

    while (!cursor.atEnd()) {
        if (!cursor.nextIsNumber()) {
            const size_t at = cursor.position();
            command = cursor.takeCommand();
            if (argumentCount(command) < 0) {
                error = errorAt(at, std::string("unknown path command '") + command + "'");
                return std::nullopt;
            }
        } else if (command == 0 || std::toupper(static_cast<unsigned char>(command)) == 'Z') {
            // Z takes no numbers, so repeating it here would never advance the cursor and the loop
            // would not end.
            error = errorAt(cursor.position(), "number without a command");
            return std::nullopt;
        }
        if (path.segments_.empty() && std::toupper(static_cast<unsigned char>(command)) != 'M') {
            error = errorAt(cursor.position(), "path does not start with a move");
            return std::nullopt;
        }

        const int count = argumentCount(command);
        double args[6] = {};
        for (int i = 0; i < count; ++i) {
            if (!cursor.readNumber(args[i])) {
                error = errorAt(cursor.position(), std::string("missing or malformed number for '") + command + "'");
                return std::nullopt;
            }
        }

        const PathSegment segment = makeSegment(command, args, current);
        // For example, "m1 2 3 4" moves to (1, 2) and then, as an implicit "l", draws a line to
        // (4, 6).
        if (segment.kind == PathSegment::Kind::MoveTo) {
            subpathStart = segment.points[0];
            // Further coordinate pairs after a move are lines.
            command = std::islower(static_cast<unsigned char>(command)) ? 'l' : 'L';
        }
        current = endPoint(segment, subpathStart);
        path.segments_.push_back(segment);
    }

    if (path.segments_.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    return path;
}

namespace {

Point between(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double distanceToChord(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    // Without a chord to measure from, as when a curve ends where it starts, the distance to that
    // point is used, which avoids dividing by zero.
    if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

// Splits a cubic in halves (de Casteljau) until its control points lie
// within the tolerance of its chord, which bounds the curve's own distance.
void flattenCubic(Point p0, Point c1, Point c2, Point p3, double tolerance, int depth, std::vector<Point>& out) {
    // The depth limit caps one curve at 65536 pieces, even with a tolerance of zero.
    if (depth >= 16 || std::max(distanceToChord(c1, p0, p3), distanceToChord(c2, p0, p3)) <= tolerance) {
        // Only the end is added; the start must already be the last point in the list.
        out.push_back(p3);
        return;
    }
    const Point a = between(p0, c1, 0.5), b = between(c1, c2, 0.5), c = between(c2, p3, 0.5);
    // The middle lies on the curve: (0,0), (0,4), (4,4), (4,0) gives ab (1,3), bc (3,3) and middle
    // (2,3).
    const Point ab = between(a, b, 0.5), bc = between(b, c, 0.5), middle = between(ab, bc, 0.5);
    flattenCubic(p0, a, ab, middle, tolerance, depth + 1, out);
    flattenCubic(middle, bc, c, p3, tolerance, depth + 1, out);
}

bool samePoint(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

std::vector<std::vector<Point>> SvgPath::flattened(double tolerance) const {
    std::vector<std::vector<Point>> polygons;
    Point at;
    bool open = false; // a drawing command after Z (or first) starts a new polygon where the pen is
    // The returned reference is good only until another polygon is added.
    const auto current = [&]() -> std::vector<Point>& {
        if (!open) polygons.push_back({at});
        open = true;
        return polygons.back();
    };
    for (const PathSegment& segment : segments_) {
        const Point* p = segment.points;
        switch (segment.kind) {
        case PathSegment::Kind::MoveTo:
            polygons.push_back({p[0]});
            open = true;
            break;
        case PathSegment::Kind::LineTo: current().push_back(p[0]); break;
        // From (0,0) with control (3,3) to (6,0), the cubic's controls are (2,2) and (4,2).
        case PathSegment::Kind::QuadTo:
            // The same curve as a cubic: controls two thirds of the way to the quadratic's.
            flattenCubic(at, between(at, p[0], 2.0 / 3), between(p[1], p[0], 2.0 / 3), p[1], tolerance, 0, current());
            break;
        case PathSegment::Kind::CubicTo: flattenCubic(at, p[0], p[1], p[2], tolerance, 0, current()); break;
        case PathSegment::Kind::Close:
            if (open) at = polygons.back().front();
            open = false;
            // Skips the pen update below, which would put the pen on the polygon's last point
            // instead of its first.
            continue;
        }
        at = polygons.back().back();
    }
    // The size check keeps a polygon made by a lone move from being emptied, as its first and last
    // point are the same element.
    for (std::vector<Point>& polygon : polygons)
        if (polygon.size() > 1 && samePoint(polygon.front(), polygon.back())) polygon.pop_back();
    return polygons;
}

std::vector<Point> SvgPath::allPoints() const {
    std::vector<Point> points;
    for (const PathSegment& segment : segments_) {
        switch (segment.kind) {
        case PathSegment::Kind::MoveTo:
        case PathSegment::Kind::LineTo: points.push_back(segment.points[0]); break;
        // Copies just the entries this kind uses; the unused ones are (0, 0) and would distort a
        // bounding box.
        case PathSegment::Kind::QuadTo: points.insert(points.end(), segment.points, segment.points + 2); break;
        case PathSegment::Kind::CubicTo: points.insert(points.end(), segment.points, segment.points + 3); break;
        case PathSegment::Kind::Close: break;
        }
    }
    return points;
}

} // namespace strokegif
