#pragma once
// The distribution's online handwriting library with its simplified Chinese
// model, behind the same call as our recogniser, for the side-by-side figures.
// Without the library (QUILLORA_ZINNIA_MODEL undefined) it opens nothing.

#include "strokes/CharacterRecogniser.h"

#include <memory>
#include <string>
#include <vector>

namespace bench {

class ZinniaRecogniser {
public:
    /// Opens the model; false with `error` set when the library or model is missing.
    bool open(std::string& error);
    ZinniaRecogniser();
    ZinniaRecogniser(ZinniaRecogniser&&) noexcept;
    ZinniaRecogniser& operator=(ZinniaRecogniser&&) noexcept;
    ~ZinniaRecogniser();

    /// The best `limit` characters for `drawn` (the stroke data's grid, y up).
    std::vector<strokes::Candidate> rank(const std::vector<strokes::Polyline>& drawn, size_t limit = 8) const;

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

} // namespace bench
