/*
 * Hashes a byte string in one go through OpenSSL's EVP interface and spells the digest as text,
 * two hex digits for each byte.
 */
#include "tools/quillora-db/Sha256.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::string Sha256::hex(std::string_view bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        // Only an allocation failure gets here; a wrong digest would be worse than none.
        throw std::runtime_error("SHA-256 is not available");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits go first, so byte 0x3a gives "3a" and a byte below 16 keeps its
        // leading zero: 0x07 gives "07".
        out.push_back(kDigits[digest[i] >> 4]);
        out.push_back(kDigits[digest[i] & 15]);
    }
    return out;
}
