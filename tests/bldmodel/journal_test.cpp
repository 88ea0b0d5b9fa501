/*
 * Checks the journal of drawing commands as a byte stream and as a sequence of words. Words are
 * added to a journal, saved to a string and loaded into a second journal, which is then read
 * command by command. The stream has a ten-byte head with version, package count and words used in
 * the last package, followed by whole packages of 1000 four-byte words. A journal can also skip
 * its body, so that the data behind it can be exchanged without loading the words.
 */
#include "bldmodel/journal/command_container.h"
#include "support/support.h"

#include <sstream>
#include <stdexcept>
#include <vector>

namespace bldmodel {
namespace {

using J = Zq3dCommandContainer_t_;
using testing_support::errorOf;
using testing_support::HasText;

// The common reflected CRC-32, worked out bit by bit without a table.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // As unsigned char, a byte from 0x80 up is not sign-extended into the upper bits.
    for (unsigned char c : bytes) {
        crc ^= c;
        // The lowest bit becomes a mask of all ones or all zeros, which decides without a branch
        // whether the polynomial is applied.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string saved(J& journal) {
    std::ostringstream out(std::ios::binary);
    journal.save(out, false);
    return out.str();
}

TEST(Journal, SavesItsWordsInPackagesOfAThousand) {
    J journal;
    // With no package the last one counts as full, 1000 used, so (0 - 1) * 1000 + 1000 gives write
    // position 0. The length is passed because the bytes contain zeros.
    EXPECT_EQ(saved(journal), std::string("\x64\x00\x00\x00\x00\x00\xe8\x03\x00\x00", 10));
    for (std::int32_t w : {1, 5, 6, 0, 0, 0, 2000, 0, -400, 7})
        journal.add(w);
    const std::string bytes = saved(journal);
    // Ten words still take a whole package: 10 + 1000 * 4 bytes. The checksum below also covers
    // the unused rest.
    EXPECT_EQ(bytes.size(), 4010u);
    EXPECT_EQ(bytes.substr(0, 14), std::string("\x64\x00\x01\x00\x00\x00\x0a\x00\x00\x00\x01\x00\x00\x00", 14));
    EXPECT_EQ(crc32(bytes), 0xf2595446u);

    J longer;
    for (int i = 0; i < 1001; ++i)
        longer.add(J::Zq3dCommand_End);
    const std::string two = saved(longer);
    EXPECT_EQ(two.size(), 8010u);
    EXPECT_EQ(longer.getPackages(), 2);
    // 1001 words make two packages with one word used in the second.
    EXPECT_EQ(two.substr(2, 8), std::string("\x02\x00\x00\x00\x01\x00\x00\x00", 8));
}

TEST(Journal, ReadsBlocksBackCommandByCommand) {
    J journal;
    journal.add(J::Zq3dCommand_Layer);
    journal.add(5);
    journal.add(J::Zq3dCommand_Line);
    journal.add(ZqVectorLong_t_(1, 2, 3));
    journal.add(ZqVectorLong_t_(4, 5, 6));
    journal.add(J::Zq3dCommand_End);
    // The first block has ten words, as each vector takes three, so the second begins at 10.
    const std::int32_t second = journal.getWritePos();
    journal.add(J::Zq3dCommand_Point);
    journal.add(ZqVectorLong_t_(7, 8, 9));
    journal.add(J::Zq3dCommand_End);

    std::istringstream in(saved(journal), std::ios::binary);
    J back;
    back.load(in, false);
    EXPECT_EQ(back.getWritePos(), journal.getWritePos());
    EXPECT_EQ(back.getStartPos(true), 0);
    EXPECT_EQ(back.getStartPos(false), second);
    back.startRead(0);
    EXPECT_EQ(back.getCommand(), J::Zq3dCommand_Layer);
    EXPECT_EQ(back.getEnum(), 5);
    EXPECT_EQ(back.getCommand(), J::Zq3dCommand_Line);
    EXPECT_EQ(back.getVector(), ZqVectorLong_t_(1, 2, 3));
    EXPECT_EQ(back.getVector(), ZqVectorLong_t_(4, 5, 6));
    EXPECT_EQ(back.getCommand(), J::Zq3dCommand_End);
    // Reading stays on the end command and does not run on into the next block.
    EXPECT_EQ(back.getCommand(), J::Zq3dCommand_End);
}

// The cache file holds the journal and then the layer table; the table alone is read and written again behind the
// journal's bytes, which stay as they are.
TEST(Journal, ReadsAndWritesWhatFollowsItWithOrWithoutItsBody) {
    J full;
    for (int i = 0; i < J::packageSize; ++i)
        full.add(std::int32_t(i % 7 + 1));
    const std::string body = saved(full);
    ASSERT_EQ(body.size(), 4010u);
    std::stringstream file(body + "Layer A", std::ios::in | std::ios::out | std::ios::binary);

    J read;
    read.load(file, false);
    EXPECT_EQ(read.getWritePos(), J::packageSize) << "exactly one full package";
    EXPECT_EQ(file.tellg(), std::streampos(4010)) << "the read ends behind the journal";
    EXPECT_EQ(std::vector<std::int32_t>(read.words().begin(), read.words().end()),
              std::vector<std::int32_t>(full.words().begin(), full.words().end()));

    file.seekg(0);
    J skipping;
    skipping.load(file, true);
    EXPECT_EQ(skipping.getWritePos(), J::skipMark);
    EXPECT_TRUE(skipping.isEmpty()) << "the words stay those it had";
    std::string rest;
    std::getline(file, rest);
    EXPECT_EQ(rest, "Layer A");
    // getline ran to the end of the stream and left the end bit set.
    file.clear();
    // The write position is put behind the old table on purpose: save itself has to move it back
    // to the end of the journal. The new table is as long as the old one, so nothing of the old
    // remains.
    file.seekp(0, std::ios::end);
    skipping.save(file, true);
    file << "Layer B";
    EXPECT_EQ(file.str(), body + "Layer B");

    // Past the end of what is there nothing is read.
    EXPECT_THROW(read.startRead(J::packageSize), std::out_of_range);
    // Word 999 is 999 % 7 + 1 = 6, the last one there is; the read after it throws.
    read.startRead(J::packageSize - 1);
    EXPECT_EQ(read.getCommand(), J::Zq3dCommand_t_(J::packageSize % 7));
    EXPECT_THROW(read.getEnum(), std::out_of_range);
}

TEST(Journal, RefusesStreamsWhoseCountsDoNotFit) {
    const auto loading = [](const std::string& bytes) {
        return errorOf([&] {
            std::istringstream in(bytes, std::ios::binary);
            J journal;
            journal.load(in, false);
        });
    };
    EXPECT_THAT(loading(std::string("\x63\x00\x00\x00\x00\x00\xe8\x03\x00\x00", 10)).description(),
                HasText("3dCommandContainerError: unknown version: 99"));
    // 0x7fffffff packages in a file of ten bytes: refused before anything is allocated.
    EXPECT_THAT(loading(std::string("\x64\x00\xff\xff\xff\x7f\x01\x00\x00\x00", 10)).description(),
                HasText("error while reading"));
    // The length fits one package, so only the 1001 used words are wrong.
    std::string tooManyUsed(4010, '\0');
    tooManyUsed.replace(0, 10, std::string("\x64\x00\x01\x00\x00\x00\xe9\x03\x00\x00", 10));
    EXPECT_THAT(loading(tooManyUsed).description(), HasText("error while reading"));
    J journal;
    journal.add(7);
    std::ostringstream out;
    // Only a journal loaded without its body may be saved without it; this one has a write
    // position of 1 and not the skip mark.
    EXPECT_THAT(errorOf([&] { journal.save(out, true); }).description(), HasText("unknown version: 1"));
}

}  // namespace
}  // namespace bldmodel
