// SHA-256 computed by libcrypto, which uses the CPU's SHA instructions where it has them:
// about ten times as fast as QCryptographicHash on the databases a deletion hashes.
#pragma once

#include <cstddef>
#include <string>

namespace sorrel {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* data, size_t length);
    // The digest of everything added, in lower-case hex; the hash starts afresh after it.
    std::string hexDigest();

private:
    void* context; // EVP_MD_CTX, kept out of this header
};

} // namespace sorrel
