#include "bldmodel/cadkit/utilities.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace cadkit;

TEST(TextUtilities, FitFillAndCompare) {
    const struct {
        const char* text;
        int width;
        int mode;
        const char* fitted;
        int result;
    } cases[] = {
        {"AB", 5, 1, "AB  ", 2},         // filled with blanks to width − 1
        {"ABCDEFG", 5, 1, "ABCDE", 5},   // cut to the width
        {"ABCDE", 5, 1, "ABCD", 5},      // as long as the width: ends after width − 1
        {"AB CD  ", 10, 0, "AB", 7},     // ends at its first blank
        {"ABCDEF GH", 4, 2, "ABCD", 4},  // cut first, no blank left
        {"AB", 0, 1, "", 0},             // width 0 empties
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(wq_fit_string(&text, c.width, c.mode), c.result);
        EXPECT_EQ(text, c.fitted);
    }
    EXPECT_EQ(wq_fit_string(nullptr, 5, 1), 0);

    std::array<char, 8> field{};
    EXPECT_EQ(wq_fill_string(field, 3, '-'), 3);
    EXPECT_EQ(std::string(field.data()), "---");

    const std::string a = "Wand", b = "Wand", c = "wand";
    EXPECT_EQ(wq_strings_equal(&a, &b), 1);
    EXPECT_EQ(wq_strings_equal(&a, &c), 0);  // case counts
    EXPECT_EQ(wq_strings_equal(&a, nullptr), 0);
    EXPECT_EQ(wq_strings_equal(nullptr, nullptr), 0);
}

TEST(FileUtilities, BlocksMoveWholeOrNotAtAllThroughTheirBuffer) {
    QTemporaryDir folder;
    const QString path = folder.filePath("block.bin");
    EXPECT_FALSE(wq_file_open(folder.filePath("none/x.bin"), "rb"));

    auto out = wq_file_open(path, "wb");
    ASSERT_TRUE(out);
    const std::string data(20000, 'x');  // more than the buffer holds
    EXPECT_EQ(wq_file_write(out.get(), data.data(), data.size()), data.size());
    EXPECT_EQ(wq_file_flush(out.get()), 0);
    EXPECT_EQ(wq_file_seek(out.get(), 0, SEEK_SET), 0);
    EXPECT_EQ(wq_file_write(out.get(), "AB", 2), 2u);
    EXPECT_EQ(wq_file_close(out.get()), 0);

    auto in = wq_file_open(path, "rb");
    ASSERT_TRUE(in);
    std::string back(2, '\0');
    EXPECT_EQ(wq_file_read(in.get(), back.data(), 2), 2u);
    EXPECT_EQ(back, "AB");
    EXPECT_EQ(wq_file_seek(in.get(), -4, SEEK_END), 0);
    std::string tail(8, '\0');
    EXPECT_EQ(wq_file_read(in.get(), tail.data(), tail.size()), 0u);  // only four bytes were left
    // Writing to a file opened for reading sets the error indicator.
    wq_file_write(in.get(), "z", 1);
    EXPECT_EQ(wq_file_flush(in.get()), -1);
    EXPECT_EQ(wq_file_close(in.get()), 0);
    EXPECT_EQ(wq_file_close(in.get()), -1);
}
