// SHA-256 through libcrypto's EVP interface.
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace sorrel {

namespace {

EVP_MD_CTX* contextOf(void* context)
{
    return static_cast<EVP_MD_CTX*>(context);
}

void start(EVP_MD_CTX* context)
{
    // Fails only without memory or without the algorithm: no hash can be trusted then.
    if (!context || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1)
        std::abort();
}

} // namespace

Sha256::Sha256()
    : context(EVP_MD_CTX_new())
{
    start(contextOf(context));
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(contextOf(context));
}

void Sha256::add(const char* data, size_t length)
{
    // An empty piece leaves the digest unchanged and is skipped, so data may be null when length
    // is 0.
    if (length > 0 && EVP_DigestUpdate(contextOf(context), data, length) != 1)
        std::abort();
}

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(contextOf(context), digest, &length) != 1)
        std::abort();
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    // The high half of each byte comes first: 0x3f becomes "3", then "f". The 32 bytes of a
    // SHA-256 digest give 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 0xf];
    }
    // A finalised context accepts no more data until it is initialised again, so this must come
    // before the next add().
    start(contextOf(context));
    return text;
}

} // namespace sorrel
