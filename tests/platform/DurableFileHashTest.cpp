// The SHA-256 that backups record and undo checks, against digests computed elsewhere: every
// way a file is hashed (a path, an open file, a copy on the way) must give the standard one.
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"
#include "platform/Sha256.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <string>

namespace sorrel {
namespace {

struct Vector {
    const char* name;
    std::string bytes;
    const char* digest;
};

// Bytes 0..250 repeated: two and a half chunks of the copy, so the digest spans chunk ends.
std::string multiChunk()
{
    std::string bytes(5 * (1 << 19) + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

const Vector vectors[] = {
    {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"twoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"multiChunk", multiChunk(),
     "ffe7fe4b5e2866a0433ec4ae27932c3f50ef8b8ff5b4aa4bc3808aaf8bd2dd70"},
};

class HashTest : public testing::TestWithParam<Vector> {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir folder;
};

TEST_P(HashTest, EveryWayOfHashingGivesTheStandardDigest)
{
    const Vector& vector = GetParam();
    const std::string source = write("source", vector.bytes);
    std::string error;

    EXPECT_EQ(DurableFile::sha256(source, error).value_or("unreadable"), vector.digest) << error;

    const FileDescriptor open(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(open.get(), 0);
    EXPECT_EQ(DurableFile::sha256(open.get(), error).value_or("unreadable"), vector.digest);

    const std::string copy = folder.filePath(QStringLiteral("copy")).toStdString();
    std::string copied;
    ASSERT_TRUE(DurableFile::copy(source, copy, copied, error)) << error;
    EXPECT_EQ(copied, vector.digest);
    EXPECT_EQ(DurableFile::sha256(copy, error).value_or("unreadable"), vector.digest);
}

TEST_P(HashTest, PiecesOfAnySizeGiveTheDigestOfTheWholeAndTheHashStartsAfresh)
{
    const Vector& vector = GetParam();
    Sha256 hash;
    // Pieces of 1, 2, 3... bytes, so that they end everywhere within SHA-256's 64-byte blocks.
    for (size_t at = 0, piece = 1; at < vector.bytes.size(); at += piece, ++piece)
        hash.add(vector.bytes.data() + at, std::min(piece, vector.bytes.size() - at));
    EXPECT_EQ(hash.hexDigest(), vector.digest);
    hash.add(vector.bytes.data(), vector.bytes.size());
    EXPECT_EQ(hash.hexDigest(), vector.digest);
}

INSTANTIATE_TEST_SUITE_P(Vectors, HashTest, testing::ValuesIn(vectors),
                         [](const testing::TestParamInfo<Vector>& parameter) {
                             return std::string(parameter.param.name);
                         });

} // namespace
} // namespace sorrel
