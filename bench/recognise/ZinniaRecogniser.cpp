/*
 * Ranks drawn strokes with the zinnia library, or stands in for it with an open that fails and an
 * empty ranking when no model is configured at build time. A caller opens the model first, then
 * ranks; each ranking refills one reused character object, so calls on the same instance must not
 * overlap.
 */
#include "bench/recognise/ZinniaRecogniser.h"

#include "common/Utf8.h"

#include <algorithm>
#include <cmath>

#ifdef QUILLORA_ZINNIA_MODEL
#include <zinnia.h>
#endif

namespace bench {

#ifdef QUILLORA_ZINNIA_MODEL

namespace {

// The library reads a square box with y down; the stroke data's characters
// sit in 1024 units with their top at y = 900.
constexpr int kBox = 1024;
constexpr double kTop = 900;

} // namespace

// Owns both C handles. It lives behind a unique_ptr and is never copied, so each is destroyed
// once.
struct ZinniaRecogniser::Handles {
    zinnia_recognizer_t* recognizer = zinnia_recognizer_new();
    zinnia_character_t* character = zinnia_character_new();
    ~Handles() {
        zinnia_character_destroy(character);
        zinnia_recognizer_destroy(recognizer);
    }
};

ZinniaRecogniser::ZinniaRecogniser() : handles_(std::make_unique<Handles>()) {}

bool ZinniaRecogniser::open(std::string& error) {
    if (!zinnia_recognizer_open(handles_->recognizer, QUILLORA_ZINNIA_MODEL)) {
        error = std::string(QUILLORA_ZINNIA_MODEL) + ": " + zinnia_recognizer_strerror(handles_->recognizer);
        return false;
    }
    return true;
}

std::vector<strokes::Candidate> ZinniaRecogniser::rank(const std::vector<strokes::Polyline>& drawn,
                                                       size_t limit) const {
    zinnia_character_t* character = handles_->character;
    zinnia_character_clear(character);
    zinnia_character_set_width(character, kBox);
    zinnia_character_set_height(character, kBox);
    for (size_t s = 0; s < drawn.size(); ++s)
        for (const strokes::Point& p : drawn[s]) {
            // Clamping keeps overshooting strokes inside the box, 0 to 1023. Subtracting from kTop
            // flips the axis: y = 900 becomes 0, and y = -200 gives 1100, held at 1023.
            const int x = static_cast<int>(std::lround(std::clamp(p.x, 0.0, kBox - 1.0)));
            const int y = static_cast<int>(std::lround(std::clamp(kTop - p.y, 0.0, kBox - 1.0)));
            zinnia_character_add(character, s, x, y);
        }
    std::vector<strokes::Candidate> out;
    zinnia_result_t* result = zinnia_recognizer_classify(handles_->recognizer, character, limit);
    if (!result) return out;
    for (size_t i = 0; i < zinnia_result_size(result); ++i) {
        std::u32string codePoints;
        // Values that are not exactly one code point are dropped, so fewer than limit candidates
        // may come back.
        if (common::Utf8::decode(zinnia_result_value(result, i), codePoints) && codePoints.size() == 1)
            out.push_back({codePoints[0], zinnia_result_score(result, i)});
    }
    zinnia_result_destroy(result);
    return out;
}

#else

struct ZinniaRecogniser::Handles {};

ZinniaRecogniser::ZinniaRecogniser() = default;

bool ZinniaRecogniser::open(std::string& error) {
    error = "built without the handwriting library or its model";
    return false;
}

std::vector<strokes::Candidate> ZinniaRecogniser::rank(const std::vector<strokes::Polyline>&, size_t) const {
    return {};
}

#endif

// Defaulted here because deleting through the unique_ptr needs the complete Handles. A moved-from
// object holds no handles and may only be assigned to or destroyed.
ZinniaRecogniser::ZinniaRecogniser(ZinniaRecogniser&&) noexcept = default;
ZinniaRecogniser& ZinniaRecogniser::operator=(ZinniaRecogniser&&) noexcept = default;
ZinniaRecogniser::~ZinniaRecogniser() = default;

} // namespace bench
