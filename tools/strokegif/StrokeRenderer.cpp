/*
 * Draws one animation frame with cairo and converts it to palette indices. The constructor works
 * out, per stroke, a pixel box and a brush radius; changedArea() joins the boxes of strokes that
 * look different in two frames, and render() repaints that area from the paper up. Strokes are
 * drawn in the data's own coordinates under a flipped, scaled matrix, while clip, grid and boxes
 * use pixels. The constructor and useDataCoordinates() must keep the same mapping, or the boxes no
 * longer fit what is drawn.
 */
#include "tools/strokegif/StrokeRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strokegif {
namespace {

// The data's glyphs sit in a 1024-unit em whose top edge is y = 900.
constexpr double kEmSize = 1024.0;
constexpr double kEmTop = 900.0;
// A brush never narrower than a thin stroke nor so wide that it uncovers
// the far side of a folded stroke (the turns of 乙 or 弓) ahead of time.
constexpr double kMinBrushRadius = 30.0;
constexpr double kMaxBrushRadius = 130.0;
// The reach is measured at sampled points, and the outline between two samples can lie a little
// further out.
constexpr double kBrushSlack = 12.0;

enum class StrokeState { Shadow, Revealing, Ink };

// How a stroke looks in a frame: those before frame.stroke are ink, later ones shadow. The current
// stroke stays shadow while reveal is 0 and counts as Revealing from then on, also once it is
// fully shown at 1.
StrokeState stateOf(const PlannedFrame& frame, int stroke) {
    if (stroke < frame.stroke) return StrokeState::Ink;
    if (stroke == frame.stroke && frame.reveal > 0) return StrokeState::Revealing;
    return StrokeState::Shadow;
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Projects p on the line and clamps to the segment's ends. For a = (0,0), b = (10,0) and p =
    // (13,4), t is 1.3, clamped to 1, and the distance is 5. A segment of zero length takes t = 0,
    // which avoids dividing by zero.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToPolyline(Point p, const std::vector<Point>& polyline) {
    // A single point forms no segment, so the loop would leave `best` at its huge start value.
    if (polyline.size() == 1) return std::hypot(p.x - polyline[0].x, p.y - polyline[0].y);
    double best = std::numeric_limits<double>::max();
    for (size_t i = 1; i < polyline.size(); ++i)
        best = std::min(best, distanceToSegment(p, polyline[i - 1], polyline[i]));
    return best;
}

// Points on the outline itself (not its control points), a few per segment.
std::vector<Point> outlineSamples(const SvgPath& outline) {
    std::vector<Point> samples;
    Point pen;
    Point start;
    for (const PathSegment& s : outline.segments()) {
        switch (s.kind) {
        case PathSegment::Kind::MoveTo:
            pen = start = s.points[0];
            samples.push_back(pen);
            break;
        case PathSegment::Kind::LineTo:
            pen = s.points[0];
            samples.push_back(pen);
            break;
        case PathSegment::Kind::QuadTo:
            // t = 0 is left out because the pen position was already sampled by the segment
            // before. The pen may move only after the loop, since the formula uses it as the
            // curve's start.
            for (double t : {0.25, 0.5, 0.75, 1.0}) {
                const double u = 1 - t;
                samples.push_back({u * u * pen.x + 2 * u * t * s.points[0].x + t * t * s.points[1].x,
                                   u * u * pen.y + 2 * u * t * s.points[0].y + t * t * s.points[1].y});
            }
            pen = s.points[1];
            break;
        case PathSegment::Kind::CubicTo:
            for (double t : {0.25, 0.5, 0.75, 1.0}) {
                const double u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                samples.push_back({a * pen.x + b * s.points[0].x + c * s.points[1].x + d * s.points[2].x,
                                   a * pen.y + b * s.points[0].y + c * s.points[1].y + d * s.points[2].y});
            }
            pen = s.points[2];
            break;
        // Closing returns to the subpath's start, where a following segment begins if no MoveTo
        // comes between.
        case PathSegment::Kind::Close: pen = start; break;
        }
    }
    return samples;
}

void setColour(cairo_t* cr, Rgb colour) {
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

} // namespace

StrokeRenderer::StrokeRenderer(const StrokeCharacter& character, int size)
    : character_(character), size_(size), margin_(std::round(size * 0.025)), canvas_(size, size) {
    // The em is fitted between the margins. At size 200 the margin is 5 and the scale 190 / 1024,
    // so data point (512, 388) lands on pixel position (100, 100).
    const double scale = (size_ - 2 * margin_) / kEmSize;
    for (const Stroke& stroke : character_.strokes()) {
        double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
        double top = left, bottom = right;
        for (const Point& p : stroke.outline.allPoints()) {
            const double px = margin_ + p.x * scale;
            const double py = margin_ + (kEmTop - p.y) * scale;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
        // One spare pixel on each side leaves room for anti-aliased edges. A stroke from 20.4 to
        // 60.2 gets x0 = 19 and x1 = 62, so pixels 19 to 61 are covered.
        const int x0 = static_cast<int>(std::floor(left)) - 1;
        const int y0 = static_cast<int>(std::floor(top)) - 1;
        const int x1 = static_cast<int>(std::ceil(right)) + 1;
        const int y1 = static_cast<int>(std::ceil(bottom)) + 1;
        bounds_.push_back(PixelRect{x0, y0, x1 - x0, y1 - y0}.clipped(size_, size_));

        double reach = 0;
        for (const Point& p : outlineSamples(stroke.outline))
            reach = std::max(reach, distanceToPolyline(p, stroke.median));
        // In data units: a reach of 50 gives a radius of 62, a reach of 10 is raised to 30, and a
        // reach of 125 is cut to 130.
        brushRadius_.push_back(std::clamp(reach + kBrushSlack, kMinBrushRadius, kMaxBrushRadius));
    }
}

// Joins the boxes of strokes whose state differs, or whose reveal has moved on. The result is
// empty if nothing changed, and render() then leaves the indices alone.
PixelRect StrokeRenderer::changedArea(const PlannedFrame& before, const PlannedFrame& after) const {
    PixelRect area;
    for (int s = 0; s < static_cast<int>(bounds_.size()); ++s) {
        const StrokeState a = stateOf(before, s);
        const StrokeState b = stateOf(after, s);
        if (a != b || (a == StrokeState::Revealing && before.reveal != after.reveal)) area = area.united(bounds_[s]);
    }
    return area;
}

// Updates `indices` inside `area` only, so the caller must pass the same buffer for each frame and
// start with the full canvas. Everything in the area is painted again in a fixed order: paper,
// grid, shadows, finished strokes, current stroke.
void StrokeRenderer::render(const PlannedFrame& frame, const PixelRect& area, std::vector<uint8_t>& indices) {
    const PixelRect clip = area.clipped(size_, size_);
    if (clip.empty()) return;
    cairo_t* cr = canvas_.context();
    cairo_save(cr);
    // The clip is given in pixels, so it must be set before a stroke switches the matrix. The
    // restore at the end removes both the clip and the matrix that the last stroke leaves behind.
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    setColour(cr, Palette::standard().paper());
    cairo_paint(cr);
    drawGrid();

    const Palette& palette = Palette::standard();
    const int count = static_cast<int>(character_.strokes().size());
    // The shadow stays under every stroke, also finished ones, so that an
    // outline's anti-aliased edge looks the same in every frame and only
    // changes when the stroke's colour does.
    for (int s = 0; s < count; ++s)
        if (bounds_[s].intersects(clip)) fillStroke(s, palette.shadow());
    // min() covers a frame.stroke past the last stroke, which shows the whole character in ink.
    for (int s = 0; s < std::min(frame.stroke, count); ++s)
        if (bounds_[s].intersects(clip)) fillStroke(s, palette.ink());
    if (frame.stroke >= 0 && frame.stroke < count && frame.reveal > 0) {
        // A complete stroke is filled rather than brushed, because the capped brush radius may not
        // reach all of a wide outline.
        if (frame.reveal >= 1)
            fillStroke(frame.stroke, palette.highlight());
        else
            revealStroke(frame.stroke, frame.reveal, palette.highlight());
    }
    cairo_restore(cr);
    quantise(clip, indices);
}

void StrokeRenderer::drawGrid() {
    cairo_t* cr = canvas_.context();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColour(cr, Palette::standard().grid());
    // At size 200 the border is 2 pixels wide. Its rectangle is inset by half of that, so the full
    // line width stays on the canvas.
    const double border = std::max(2.0, std::round(size_ / 128.0));
    cairo_set_line_width(cr, border);
    cairo_rectangle(cr, border / 2, border / 2, size_ - border, size_ - border);
    cairo_stroke(cr);
    // The middle cross is dashed and sits on pixel centres so that it stays crisp.
    const double middle = std::floor(size_ / 2.0) - 0.5;
    const double dash = std::max(4.0, std::round(size_ / 40.0));
    const double dashes[] = {dash, dash * 0.75};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, middle, border);
    cairo_line_to(cr, middle, size_ - border);
    cairo_move_to(cr, border, middle);
    cairo_line_to(cr, size_ - border, middle);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Sets the matrix from scratch, so repeated calls do not add up. cairo applies the last
// translation to a point first: y = 900 becomes 0, is scaled and flipped, then moved down by the
// margin.
void StrokeRenderer::useDataCoordinates() {
    cairo_t* cr = canvas_.context();
    const double scale = (size_ - 2 * margin_) / kEmSize;
    cairo_identity_matrix(cr);
    cairo_translate(cr, margin_, margin_);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, 0, -kEmTop);
}

// Replaces the current path with the outline. cairo transforms points as they are added, so
// useDataCoordinates() has to be called first.
void StrokeRenderer::appendOutline(const Stroke& stroke) {
    cairo_t* cr = canvas_.context();
    cairo_new_path(cr);
    Point pen;
    for (const PathSegment& s : stroke.outline.segments()) {
        switch (s.kind) {
        case PathSegment::Kind::MoveTo:
            cairo_move_to(cr, s.points[0].x, s.points[0].y);
            pen = s.points[0];
            break;
        case PathSegment::Kind::LineTo:
            cairo_line_to(cr, s.points[0].x, s.points[0].y);
            pen = s.points[0];
            break;
        case PathSegment::Kind::QuadTo: {
            // Raise to a cubic: control points two thirds of the way to the quadratic one.
            const Point q = s.points[0];
            const Point end = s.points[1];
            cairo_curve_to(cr, pen.x + 2.0 / 3 * (q.x - pen.x), pen.y + 2.0 / 3 * (q.y - pen.y),
                           end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y), end.x, end.y);
            pen = end;
            break;
        }
        case PathSegment::Kind::CubicTo:
            cairo_curve_to(cr, s.points[0].x, s.points[0].y, s.points[1].x, s.points[1].y, s.points[2].x,
                           s.points[2].y);
            pen = s.points[2];
            break;
        case PathSegment::Kind::Close: {
            cairo_close_path(cr);
            double x = 0, y = 0;
            // After closing, cairo's current point is the subpath's start; reading it back keeps
            // `pen` right for a quadratic curve that follows directly.
            cairo_get_current_point(cr, &x, &y);
            pen = {x, y};
            break;
        }
        }
    }
}

// Replaces the path with the first `fraction` of the median, measured by length. With pieces of 60
// and 40 and a fraction of 0.8, 80 units remain: the first piece is used whole and the second is
// cut at t = 20 / 40 = 0.5. The median must not be empty.
void StrokeRenderer::appendPartialMedian(const Stroke& stroke, double fraction) {
    cairo_t* cr = canvas_.context();
    cairo_new_path(cr);
    const std::vector<Point>& median = stroke.median;
    double remaining = StrokeTimeline::length(median) * fraction;
    cairo_move_to(cr, median[0].x, median[0].y);
    // A zero-length line still gets its round caps: the brush's first touch.
    cairo_line_to(cr, median[0].x, median[0].y);
    for (size_t i = 1; i < median.size() && remaining > 0; ++i) {
        const Point a = median[i - 1];
        const Point b = median[i];
        const double piece = std::hypot(b.x - a.x, b.y - a.y);
        // A piece of zero length, from a repeated point, always lands here, so the division below
        // never sees zero.
        if (piece <= remaining) {
            cairo_line_to(cr, b.x, b.y);
            remaining -= piece;
        } else {
            const double t = remaining / piece;
            cairo_line_to(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            remaining = 0;
        }
    }
}

void StrokeRenderer::fillStroke(int stroke, Rgb colour) {
    cairo_t* cr = canvas_.context();
    useDataCoordinates();
    appendOutline(character_.strokes()[stroke]);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Uses the outline as a clip and draws the median through it with a wide round line, so the colour
// appears along the stroke but never outside its shape. The new clip narrows the one set by
// render(). Save and restore keep it, the line width and the caps from affecting later drawing.
void StrokeRenderer::revealStroke(int stroke, double fraction, Rgb colour) {
    cairo_t* cr = canvas_.context();
    cairo_save(cr);
    useDataCoordinates();
    appendOutline(character_.strokes()[stroke]);
    cairo_clip(cr);
    appendPartialMedian(character_.strokes()[stroke], fraction);
    // The radius is in data units, and cairo scales the line width by the matrix in force when
    // stroking, so the data matrix must still be set.
    cairo_set_line_width(cr, 2 * brushRadius_[stroke]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void StrokeRenderer::quantise(const PixelRect& area, std::vector<uint8_t>& indices) {
    const Palette& palette = Palette::standard();
    // Allocates on the first frame; later calls with the same size keep the contents, which
    // preserves the pixels outside the area.
    indices.resize(static_cast<size_t>(size_) * size_);
    // cairo may hold back drawing, so the surface has to be flushed before its pixels are read
    // directly.
    canvas_.flush();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* in = canvas_.row(y);
        uint8_t* out = indices.data() + static_cast<size_t>(y) * size_;
        for (int x = area.x; x < area.x + area.width; ++x) {
            const uint32_t p = in[x];
            out[x] = palette.nearest(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
        }
    }
}

} // namespace strokegif
