#pragma once
// Process-wide switches, the textbook catalogue cache and the small text
// helpers the scenes share.

#include "engine/base/Value.h"

#include <string>

class GameUtil {
public:
    /// Background music on or off; toggled by the main menu, never persisted.
    static bool isSoundOpen;
    /// Declared beside the music switch; nothing reads or changes it.
    static bool isEffectOpen;
    /// The catalogue read from books.plist; filled on first use, kept for the process.
    static engine::ValueMap bookDict;

    /// A copy of the catalogue; reads books.plist only while the cache is empty.
    static engine::ValueMap getBookDictInstance();

    /// Four upper-case hex digits of the first character's UTF-16 code unit
    /// ("5B57" for U+5B57); empty when the text is empty or starts malformed.
    static std::string getFontUnicode16Str(std::string text);

    /// Upper-case hex, two digits per byte; empty input gives empty text.
    static std::string toTheHex(const std::string& bytes);

    /// Converts zero-terminated UTF-8 (up to three-byte sequences) into
    /// little-endian UTF-16 in `dst` followed by a 16-bit zero. Returns the bytes
    /// written without the terminator, or -1 on a malformed sequence (the units
    /// before it stay written, no terminator). `dst` must hold 2 bytes per input
    /// byte plus 2.
    static int Utf8ToUnicode(const char* src, unsigned char* dst);

    /// The UI text for a key from the configuration dictionary; empty when missing.
    static std::string getText(const std::string& key);
};
