#include "strokes/CharacterRecogniser.h"

#include "common/Log.h"
#include "common/OutputFile.h"
#include "common/Utf8.h"
#include "strokes/JoinedStrokes.h"
#include "strokes/StrokeAssignment.h"
#include "strokes/StrokeMatcher.h"
#include "strokes/WritingShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace strokes {
namespace {

float length(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

// Drawn strokes beyond this many are not compared (the longest are kept):
// no character has more, and the pairing grows with the cube of the count.
constexpr size_t kMostDrawnStrokes = 40;
// Characters whose stroke count is this far from the drawing's are passed
// over unless too few are nearer: a child joins or splits a stroke or two.
constexpr int kCountWindow = 3;
// Survivors of the coarse signature comparison that are compared stroke by stroke.
constexpr size_t kFineCandidates = 300;
// Coarse comparison: each stroke of count difference weighs as much as this
// much of the signature's distance.
constexpr float kCountStep = 0.04f;
// Fine comparison, in parts of the square the writing is brought to.
constexpr float kReversedPenalty = 0.06f; // a stroke drawn backwards still fits, a little worse
constexpr float kAlone = 0.25f;           // a stroke with no partner, whatever its length
constexpr double kOrderWeight = 0.1;      // all pairs out of order, against all in order
constexpr double kAspectWeight = 0.04;    // per unit of log width-to-height difference
// Cost to score: 0 is a perfect fit, the cost of a fair child's writing
// scores about 0.85.
constexpr double kScoreFalloff = 3.0;

constexpr uint32_t kNotPreferred = std::numeric_limits<uint32_t>::max();
// An entry kept only as a finished character, with no strokes in the grid's frame.
constexpr uint32_t kNoFrame = std::numeric_limits<uint32_t>::max();

// Mean distance between the points of two resampled strokes, `b` read forwards or backwards.
float strokeDistance(const float* a, const float* b, bool backwards) {
    float sum = 0;
    for (int k = 0; k < WritingShape::kPoints; ++k) {
        const int j = backwards ? WritingShape::kPoints - 1 - k : k;
        sum += length(a[2 * k] - b[2 * j], a[2 * k + 1] - b[2 * j + 1]);
    }
    return sum / WritingShape::kPoints;
}

float signatureDistance(const WritingShape::Signature& a, const WritingShape::Signature& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum;
}

// A writing is also taken for the start of a preferred character of more, at
// this cost and this much per stroke still to come, so a finished character
// still beats the ones it begins...
constexpr double kPrefixPenalty = 0.05;
constexpr double kPrefixPerMissing = 0.005;
// ...and from a list of this many on, half its places go to the best beginnings.
constexpr size_t kLeastSharedLimit = 4;

// Side of the stroke data's grid, which the drawing shares.
constexpr double kGridSide = 1024;
// Characters that differ only in how their strokes stand to each other (土
// and 士, 未 and 末, 午 and 牛) fit a writing's stroke shapes within a few
// hundredths of each other; the judge, which also weighs the strokes'
// lengths against each other and where they cross, decides between the
// contenders this close to the best, of the writing's stroke count: the
// fewest faults first, then among faultless ones a clearly closer fit stroke
// by stroke (入 passes for 八 and 刀 for 乃, but lies nearer its own strokes).
constexpr double kCloseCall = 0.06;
constexpr size_t kMostContenders = 4;
// A faultless contender is clearly nearer when its misfit is this much a
// stroke below the leader's.
constexpr double kClearlyNearer = 0.05;
// A beginning is compared where it sits in the square, not stretched to fill
// it: 氵 on the left third begins 河, not 水. The drawing may still be moved
// and scaled a little onto the character's first strokes (a child's square
// is never the model's), but no further than this...
constexpr double kLeastFrameScale = 0.85;
constexpr double kMostFrameScale = 1.3;
constexpr double kFarthestFrameShift = 0.08;
// Distances in parts of the grid, scaled to weigh like those in the unit
// square a finished character is brought to (a character fills less than
// the grid), so a beginning and a finished fit compare fairly.
constexpr double kFrameUnit = 1.2;

// Every stroke with a finite point, resampled to WritingShape::kPoints points
// in parts of the grid, in place (the square the child writes in).
std::vector<float> framed(const std::vector<Polyline>& strokes) {
    std::vector<float> out;
    for (const Polyline& stroke : strokes) {
        Polyline kept;
        for (const Point& p : stroke)
            if (std::isfinite(p.x) && std::isfinite(p.y))
                kept.push_back({std::clamp(p.x, -1e6, 1e6), std::clamp(p.y, -1e6, 1e6)});
        if (kept.empty()) continue;
        for (const Point& p : StrokeGeometry::resample(kept, WritingShape::kPoints)) {
            out.push_back(static_cast<float>(p.x / kGridSide));
            out.push_back(static_cast<float>(p.y / kGridSide));
        }
    }
    return out;
}

// `floats` coordinates of `drawn` moved and scaled, each axis on its own and
// within the bounds above, to lie best (least squares) on `expected`.
void fittedInFrame(const float* drawn, const float* expected, size_t floats, std::vector<float>& out) {
    out.assign(drawn, drawn + floats);
    for (size_t axis = 0; axis < 2; ++axis) {
        double n = 0, sd = 0, se = 0, sdd = 0, sde = 0;
        for (size_t i = axis; i < floats; i += 2) {
            n += 1;
            sd += drawn[i];
            se += expected[i];
            sdd += double{drawn[i]} * drawn[i];
            sde += double{drawn[i]} * expected[i];
        }
        const double md = sd / n, me = se / n;
        const double variance = sdd / n - md * md, covariance = sde / n - md * me;
        const double scale =
            variance > 1e-4 ? std::clamp(covariance / variance, kLeastFrameScale, kMostFrameScale) : 1.0;
        // About the drawing's own centre, then its centre moved towards the expected one.
        const double shift = std::clamp(me - md, -kFarthestFrameShift, kFarthestFrameShift);
        for (size_t i = axis; i < floats; i += 2) out[i] = static_cast<float>(md + shift + scale * (drawn[i] - md));
    }
}

// The longest `kMostDrawnStrokes` strokes, in the order they were drawn.
std::vector<Polyline> keptStrokes(const std::vector<Polyline>& drawn) {
    if (drawn.size() <= kMostDrawnStrokes) return drawn;
    std::vector<size_t> order(drawn.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return StrokeGeometry::length(drawn[a]) > StrokeGeometry::length(drawn[b]);
    });
    order.resize(kMostDrawnStrokes);
    std::sort(order.begin(), order.end());
    std::vector<Polyline> kept;
    for (size_t i : order) kept.push_back(drawn[i]);
    return kept;
}

// Pairs whose expected strokes come in the other order, as a part of all pairs.
double disorder(const std::vector<int>& partner) {
    int pairs = 0, inverted = 0, seen = 0;
    for (size_t i = 0; i < partner.size(); ++i) {
        if (partner[i] < 0) continue;
        ++seen;
        for (size_t j = i + 1; j < partner.size(); ++j) {
            if (partner[j] < 0) continue;
            ++pairs;
            inverted += partner[j] < partner[i];
        }
    }
    return seen > 1 ? static_cast<double>(inverted) / pairs : 0.0;
}

} // namespace

struct CharacterRecogniser::Index {
    struct Entry {
        char32_t codePoint = 0;
        uint32_t preference = kNotPreferred; // place in the preferred list
        uint32_t firstFloat = 0;             // into `points`
        uint32_t firstFrameFloat = kNoFrame; // into `framePoints`, for a preferred character only
        uint32_t strokes = 0;
        float aspect = 0;
    };
    std::vector<Entry> entries;
    std::vector<float> points;
    // The preferred characters' strokes where they sit in the grid (framed):
    // only those are taken for the start of a longer character.
    std::vector<float> framePoints;
    std::vector<WritingShape::Signature> signatures;

    struct Scratch {
        std::vector<float> cost, rowAlone, colAlone;
        std::vector<int> partner;
    };
    double fineCost(const WritingShape& drawn, const Entry& entry, StrokeAssignment& assignment,
                    Scratch& scratch) const;
};

struct CharacterRecogniser::Ranked {
    double score;
    const Index::Entry* entry;
};

double CharacterRecogniser::Index::fineCost(const WritingShape& drawn, const Entry& entry, StrokeAssignment& assignment,
                                            Scratch& scratch) const {
    const int rows = static_cast<int>(drawn.strokeCount());
    const int cols = static_cast<int>(entry.strokes);
    const float* expected = &points[entry.firstFloat];
    scratch.cost.resize(static_cast<size_t>(rows * cols));
    for (int r = 0; r < rows; ++r) {
        const float* a = drawn.stroke(static_cast<size_t>(r));
        for (int c = 0; c < cols; ++c) {
            const float* b = expected + static_cast<size_t>(c) * WritingShape::kStrokeFloats;
            scratch.cost[static_cast<size_t>(r * cols + c)] =
                std::min(strokeDistance(a, b, false), strokeDistance(a, b, true) + kReversedPenalty);
        }
    }
    scratch.rowAlone.assign(static_cast<size_t>(rows), kAlone);
    scratch.colAlone.assign(static_cast<size_t>(cols), kAlone);
    double paired = assignment.solve(scratch.cost, scratch.rowAlone, scratch.colAlone, scratch.partner);
    paired -= JoinedStrokes::saving(drawn.points().data(), rows, expected, cols, scratch.cost, kAlone, kReversedPenalty,
                                    scratch.partner);
    return paired / std::max(rows, cols) + kOrderWeight * disorder(scratch.partner) +
           kAspectWeight * std::fabs(drawn.aspect() - entry.aspect);
}

CharacterRecogniser::CharacterRecogniser(std::unique_ptr<Index> index) : index_(std::move(index)) {}
CharacterRecogniser::CharacterRecogniser(CharacterRecogniser&&) noexcept = default;
CharacterRecogniser& CharacterRecogniser::operator=(CharacterRecogniser&&) noexcept = default;
CharacterRecogniser::~CharacterRecogniser() = default;

std::optional<CharacterRecogniser>
CharacterRecogniser::build(const MedianFile& medians, const std::vector<char32_t>& preferred, std::string& error) {
    std::unordered_map<char32_t, uint32_t> preference;
    for (size_t i = 0; i < preferred.size(); ++i) preference.emplace(preferred[i], static_cast<uint32_t>(i));
    auto index = std::make_unique<Index>();
    const std::vector<char32_t> codePoints = medians.codePoints();
    index->entries.reserve(codePoints.size());
    index->signatures.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        const std::optional<CharacterMedians> strokes = medians.find(codePoint, error);
        if (!strokes) {
            if (error.empty()) error = "a character listed in the median file has no record";
            return std::nullopt;
        }
        const WritingShape shape(*strokes);
        Index::Entry entry;
        entry.codePoint = codePoint;
        const auto preferredAt = preference.find(codePoint);
        if (preferredAt != preference.end()) entry.preference = preferredAt->second;
        entry.firstFloat = static_cast<uint32_t>(index->points.size());
        entry.strokes = static_cast<uint32_t>(shape.strokeCount());
        entry.aspect = shape.aspect();
        index->points.insert(index->points.end(), shape.points().begin(), shape.points().end());
        if (entry.preference != kNotPreferred) {
            const std::vector<float> inFrame = framed(*strokes);
            if (inFrame.size() != shape.points().size()) {
                error = "a character's strokes could not be resampled";
                return std::nullopt;
            }
            entry.firstFrameFloat = static_cast<uint32_t>(index->framePoints.size());
            index->framePoints.insert(index->framePoints.end(), inFrame.begin(), inFrame.end());
        }
        index->entries.push_back(entry);
        index->signatures.push_back(shape.signature());
    }
    if (index->entries.empty()) {
        error = "the median file holds no characters";
        return std::nullopt;
    }
    index->points.shrink_to_fit();
    index->framePoints.shrink_to_fit();
    return CharacterRecogniser(std::move(index));
}

std::optional<CharacterRecogniser> CharacterRecogniser::open(const std::string& mediansPath,
                                                             const std::string& preferredPath, std::string& error,
                                                             const std::string& cachePath) {
    const uint64_t stamp = sourceStamp(mediansPath, preferredPath);
    const std::string beside = (std::filesystem::path(mediansPath).parent_path() / "recogniser.idx").string();
    for (const std::string& built : {beside, cachePath}) {
        if (built.empty() || stamp == 0) continue;
        std::string loadError;
        if (auto loaded = load(built, stamp, loadError)) {
            if (auto medians = MedianFile::open(mediansPath, loadError))
                loaded->judgeCloseCallsWith(std::move(*medians));
            return loaded;
        }
        // A damaged index is built afresh, and said so.
        if (!loadError.empty()) common::logWarning("strokes") << loadError << "; building the index afresh";
    }
    std::optional<MedianFile> medians = MedianFile::open(mediansPath, error);
    if (!medians) return std::nullopt;
    std::vector<char32_t> preferred;
    std::ifstream list(preferredPath);
    std::u32string codePoints;
    for (std::string line; std::getline(list, line);) {
        // A line that is not one character only loses its tie-break.
        if (common::Utf8::decode(line, codePoints) && codePoints.size() == 1) preferred.push_back(codePoints[0]);
    }
    std::optional<CharacterRecogniser> recogniser = build(*medians, preferred, error);
    // A damaged record's message names the file already.
    if (!recogniser && medians->size() == 0) error = mediansPath + ": " + error;
    if (recogniser) recogniser->judgeCloseCallsWith(std::move(*medians));
    std::string saveError;
    if (recogniser && !cachePath.empty() && stamp != 0 && !recogniser->save(cachePath, stamp, saveError))
        common::logWarning("strokes") << saveError << "; the index is built again next time";
    return recogniser;
}

std::optional<CharacterRecogniser> CharacterRecogniser::openPackage(const std::string& packageDir, std::string& error) {
    return open(packageDir + "/" + MedianFile::kPackagePath, packageDir + "/" + kPreferredPath, error);
}

std::vector<Candidate> CharacterRecogniser::rank(const std::vector<Polyline>& drawn, size_t limit) const {
    const std::vector<Polyline> kept = keptStrokes(drawn);
    const WritingShape shape(kept);
    const int count = static_cast<int>(shape.strokeCount());
    if (count == 0 || limit == 0) return {};

    // Coarse: every character near the stroke count, by signature.
    struct Coarse {
        float distance;
        uint32_t entry;
    };
    std::vector<Coarse> coarse;
    for (int window = kCountWindow; coarse.size() < limit && window <= 255; window *= 4) {
        coarse.clear();
        for (uint32_t i = 0; i < index_->entries.size(); ++i) {
            const int difference = std::abs(static_cast<int>(index_->entries[i].strokes) - count);
            if (difference > window) continue;
            coarse.push_back(
                {signatureDistance(shape.signature(), index_->signatures[i]) + kCountStep * difference, i});
        }
    }
    const size_t survivors = std::min(coarse.size(), std::max(kFineCandidates, limit));
    std::partial_sort(coarse.begin(), coarse.begin() + static_cast<long>(survivors), coarse.end(),
                      [](const Coarse& a, const Coarse& b) { return a.distance < b.distance; });

    // Fine: stroke by stroke, in any order, for the survivors.
    std::vector<Ranked> ranked;
    ranked.reserve(survivors);
    StrokeAssignment assignment;
    Index::Scratch scratch;
    for (size_t i = 0; i < survivors; ++i) {
        const Index::Entry& entry = index_->entries[coarse[i].entry];
        const double fine = index_->fineCost(shape, entry, assignment, scratch);
        // Scores are told and compared in hundredths: a rare variant fitting
        // a hair better than the everyday character (悅 for 悦) is a tie, and
        // ties go to the preferred list.
        ranked.push_back({std::round(std::exp(-kScoreFalloff * fine) * 100) / 100, &entry});
    }
    std::vector<Candidate> out = merged(std::move(ranked), beginnings(shape, framed(kept)), limit);
    settleCloseCalls(kept, out);
    return out;
}

void CharacterRecogniser::judgeCloseCallsWith(MedianFile medians) {
    medians_ = std::make_unique<MedianFile>(std::move(medians));
}

// Reorders the contenders among their own places, so the scores still fall
// and a beginning of a longer character keeps its place; a contender whose
// medians cannot be read keeps its place too.
void CharacterRecogniser::settleCloseCalls(const std::vector<Polyline>& drawn, std::vector<Candidate>& ranked) const {
    if (!medians_ || ranked.size() < 2 || drawn.size() < 2) return;
    struct Contender {
        size_t place;
        size_t faults;
        double misfit;
        Candidate candidate;
    };
    std::vector<Contender> contenders;
    for (size_t i = 0; i < ranked.size() && contenders.size() < kMostContenders; ++i) {
        if (ranked[0].score - ranked[i].score > kCloseCall) break;
        std::string error;
        const std::optional<CharacterMedians> model = medians_->find(ranked[i].codePoint, error);
        if (!model || model->size() != drawn.size()) continue;
        const std::vector<Judgement> judged = StrokeMatcher::grade(*model, drawn);
        const auto faults = static_cast<size_t>(
            std::count_if(judged.begin(), judged.end(), [](const Judgement& j) { return j.verdict != Verdict::Ok; }));
        double misfit = 0;
        for (const Judgement& j : judged) misfit += j.misfit;
        contenders.push_back({i, faults, misfit, ranked[i]});
    }
    if (contenders.size() < 2) return;
    std::vector<Contender> settled = contenders;
    std::stable_sort(settled.begin(), settled.end(),
                     [](const Contender& a, const Contender& b) { return a.faults < b.faults; });
    // Among faultless contenders, one whose strokes the writing lies clearly
    // nearer comes first; one only a little nearer does not, so a variant
    // drawn nearly alike (悅 beside 悦) still loses to the preferred list. A
    // wrong stroke says nothing of its fit, so contenders with faults are
    // not weighed so.
    if (settled[0].faults == 0) {
        const auto nearest =
            std::min_element(settled.begin(), settled.end(), [](const Contender& a, const Contender& b) {
                return a.faults == 0 && (b.faults != 0 || a.misfit < b.misfit);
            });
        const double margin = kClearlyNearer * static_cast<double>(drawn.size());
        if (nearest->misfit < settled[0].misfit - margin) std::rotate(settled.begin(), nearest, nearest + 1);
    }
    for (size_t k = 0; k < contenders.size(); ++k) {
        ranked[contenders[k].place].codePoint = settled[k].candidate.codePoint;
    }
}

// A writing may be the start of an everyday character of more strokes, its
// first strokes in order, where they sit in the square: the child is still
// writing. Scored like a finished character, a little lower, so a character
// written out beats the ones it begins.
std::vector<CharacterRecogniser::Ranked> CharacterRecogniser::beginnings(const WritingShape& shape,
                                                                         const std::vector<float>& inFrame) const {
    std::vector<Ranked> out;
    const int count = static_cast<int>(shape.strokeCount());
    const size_t floats = static_cast<size_t>(count) * WritingShape::kStrokeFloats;
    if (inFrame.size() != floats) return out;
    std::vector<float> fitted;
    for (const Index::Entry& entry : index_->entries) {
        if (entry.firstFrameFloat == kNoFrame || static_cast<int>(entry.strokes) <= count) continue;
        const float* expected = &index_->framePoints[entry.firstFrameFloat];
        fittedInFrame(inFrame.data(), expected, floats, fitted);
        double sum = 0;
        for (int k = 0; k < count; ++k) {
            const float* a = fitted.data() + k * WritingShape::kStrokeFloats;
            const float* b = expected + k * WritingShape::kStrokeFloats;
            sum += std::min(strokeDistance(a, b, false), strokeDistance(a, b, true) + kReversedPenalty);
        }
        const double cost = kFrameUnit * sum / count + kPrefixPenalty + kPrefixPerMissing * (entry.strokes - count);
        out.push_back({std::round(std::exp(-kScoreFalloff * cost) * 100) / 100, &entry});
    }
    return out;
}

// The best `limit` of the finished characters and the beginnings, best
// first; half the places (from four on) are kept for the best beginnings, so
// while a child is still writing the character being written can be there
// before its last strokes come, and the best finished fits stay on top.
std::vector<Candidate> CharacterRecogniser::merged(std::vector<Ranked> finished, std::vector<Ranked> begun,
                                                   size_t limit) {
    const auto better = [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.entry->preference != b.entry->preference) return a.entry->preference < b.entry->preference;
        return a.entry->codePoint < b.entry->codePoint;
    };
    std::sort(finished.begin(), finished.end(), better);
    std::sort(begun.begin(), begun.end(), better);
    const size_t kept = begun.empty() || limit < kLeastSharedLimit ? limit : limit - limit / 2;
    std::vector<Ranked> chosen;
    std::unordered_set<const Index::Entry*> taken;
    const auto take = [&](const std::vector<Ranked>& from, size_t until) {
        for (const Ranked& r : from) {
            if (chosen.size() >= until) return;
            if (taken.insert(r.entry).second) chosen.push_back(r);
        }
    };
    // The finished fits first, beginnings among them when they fit better.
    std::vector<Ranked> all = finished;
    all.insert(all.end(), begun.begin(), begun.end());
    std::sort(all.begin(), all.end(), better);
    take(all, kept);
    take(begun, limit);
    take(all, limit);
    std::sort(chosen.begin(), chosen.end(), better);
    std::vector<Candidate> out;
    for (const Ranked& r : chosen) out.push_back({r.entry->codePoint, r.score});
    return out;
}

namespace {

// The index file, little-endian as the machine writes it (the file is built
// where it is used and checked by its stamp, so no byte order is converted):
//   "QRIX"  u32 version  u64 stamp  u32 entries  u32 floats  u32 frame floats
//   entries x { u32 code point, u32 preference, u32 first float, u32 first
//               frame float (all ones: none), u32 strokes, f32 aspect }
//   floats x f32 points, frame floats x f32 points in the grid's frame, then
//   entries x 36 f32 signature cells
constexpr char kIndexMagic[4] = {'Q', 'R', 'I', 'X'};
constexpr uint32_t kIndexVersion = 3;
constexpr size_t kIndexHeader = 4 + 4 + 8 + 4 + 4 + 4;
constexpr size_t kEntryBytes = 6 * 4;

template <typename T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
T get(const std::string& in, size_t& at) {
    T value;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

// FNV-1a over a file's bytes, folded into `hash`; false when it cannot be read.
bool hashFile(const std::string& path, uint64_t& hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    return true;
}

} // namespace

uint64_t CharacterRecogniser::sourceStamp(const std::string& mediansPath, const std::string& preferredPath) {
    uint64_t hash = 14695981039346656037ull;
    if (!hashFile(mediansPath, hash)) return 0;
    // A missing preferred list is a source too: the index then has no preferences.
    if (!hashFile(preferredPath, hash)) hash ^= 0x9e3779b97f4a7c15ull;
    return hash == 0 ? 1 : hash;
}

bool CharacterRecogniser::save(const std::string& path, uint64_t stamp, std::string& error) const {
    std::string out;
    out.reserve(kIndexHeader + index_->entries.size() * (kEntryBytes + sizeof(WritingShape::Signature)) +
                (index_->points.size() + index_->framePoints.size()) * sizeof(float));
    out.append(kIndexMagic, 4);
    put(out, kIndexVersion);
    put(out, stamp);
    put(out, static_cast<uint32_t>(index_->entries.size()));
    put(out, static_cast<uint32_t>(index_->points.size()));
    put(out, static_cast<uint32_t>(index_->framePoints.size()));
    for (const Index::Entry& e : index_->entries) {
        put(out, static_cast<uint32_t>(e.codePoint));
        put(out, e.preference);
        put(out, e.firstFloat);
        put(out, e.firstFrameFloat);
        put(out, e.strokes);
        put(out, e.aspect);
    }
    out.append(reinterpret_cast<const char*>(index_->points.data()), index_->points.size() * sizeof(float));
    out.append(reinterpret_cast<const char*>(index_->framePoints.data()), index_->framePoints.size() * sizeof(float));
    for (const WritingShape::Signature& signature : index_->signatures)
        out.append(reinterpret_cast<const char*>(signature.data()), sizeof(signature));
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return common::OutputFile::writeWhole(path, out, error);
}

std::optional<CharacterRecogniser> CharacterRecogniser::load(const std::string& path, uint64_t stamp,
                                                             std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto damaged = [&](const char* why) {
        error = path + ": " + why;
        return std::nullopt;
    };
    if (bytes.size() < kIndexHeader || std::memcmp(bytes.data(), kIndexMagic, 4) != 0) return damaged("not an index");
    size_t at = 4;
    if (get<uint32_t>(bytes, at) != kIndexVersion || get<uint64_t>(bytes, at) != stamp) return std::nullopt;
    const uint64_t entries = get<uint32_t>(bytes, at);
    const uint64_t floats = get<uint32_t>(bytes, at);
    const uint64_t frameFloats = get<uint32_t>(bytes, at);
    // Sizes checked against the file before anything is allocated.
    if (kIndexHeader + entries * (kEntryBytes + sizeof(WritingShape::Signature)) +
            (floats + frameFloats) * sizeof(float) !=
        bytes.size())
        return damaged("its size does not match its counts");
    auto index = std::make_unique<Index>();
    index->entries.resize(entries);
    for (Index::Entry& e : index->entries) {
        e.codePoint = get<uint32_t>(bytes, at);
        e.preference = get<uint32_t>(bytes, at);
        e.firstFloat = get<uint32_t>(bytes, at);
        e.firstFrameFloat = get<uint32_t>(bytes, at);
        e.strokes = get<uint32_t>(bytes, at);
        e.aspect = get<float>(bytes, at);
        const uint64_t strokeFloats = uint64_t{e.strokes} * WritingShape::kStrokeFloats;
        if (e.strokes == 0 || e.firstFloat + strokeFloats > floats ||
            (e.firstFrameFloat != kNoFrame && e.firstFrameFloat + strokeFloats > frameFloats))
            return damaged("an entry points past its strokes");
    }
    index->points.resize(floats);
    if (floats > 0) std::memcpy(index->points.data(), bytes.data() + at, floats * sizeof(float));
    at += floats * sizeof(float);
    index->framePoints.resize(frameFloats);
    if (frameFloats > 0) std::memcpy(index->framePoints.data(), bytes.data() + at, frameFloats * sizeof(float));
    at += frameFloats * sizeof(float);
    index->signatures.resize(entries);
    for (WritingShape::Signature& signature : index->signatures) {
        std::memcpy(signature.data(), bytes.data() + at, sizeof(signature));
        at += sizeof(signature);
    }
    if (index->entries.empty()) return damaged("holds no characters");
    // The ranking sorts by sums of these: a value that is no number would
    // leave its order undefined.
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(index->points.begin(), index->points.end(), finite) ||
        !std::all_of(index->framePoints.begin(), index->framePoints.end(), finite) ||
        !std::all_of(index->entries.begin(), index->entries.end(),
                     [&](const Index::Entry& e) { return finite(e.aspect); }) ||
        !std::all_of(index->signatures.begin(), index->signatures.end(),
                     [&](const WritingShape::Signature& s) { return std::all_of(s.begin(), s.end(), finite); }))
        return damaged("holds a value that is no number");
    return CharacterRecogniser(std::move(index));
}

size_t CharacterRecogniser::size() const {
    return index_->entries.size();
}

} // namespace strokes
