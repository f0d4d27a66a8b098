#include "banner.h"
#include "cout_capture.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct BannerCase {
    const char* name;
    Banner (*make)();
    const char* constructorLine;
    const char* language;
};

// Names the case in failure messages and --gtest_list_tests, not as a dump
// of its bytes.
void PrintTo(const BannerCase& c, std::ostream* os)
{
    *os << "language \"" << c.language << '"';
}

class BannerLifeTest : public testing::TestWithParam<BannerCase> { };

// Guards each constructor's trace, text and count, and that every banner,
// whichever constructor made it, leaves with the same line and its count.
TEST_P(BannerLifeTest, Traces)
{
    const BannerCase& c = GetParam();
    const std::int32_t before = Banner::getObjectCount();
    const CoutCapture capture;
    {
        const Banner banner = c.make();
        EXPECT_EQ(banner.getLanguage(), c.language);
        EXPECT_EQ(Banner::getObjectCount(), before + 1);
        EXPECT_EQ(capture.text(), std::string(c.constructorLine) + "\n");
    }
    EXPECT_EQ(Banner::getObjectCount(), before + 1);

    const std::vector<std::string> lines
        = {std::string(c.constructorLine) + "\n", "Banner's Destructor\n"};
    EXPECT_EQ(capture.flushedChunks(), lines);
    EXPECT_EQ(capture.text(), lines[0] + lines[1]) << "text was written after the last flush";
}

INSTANTIATE_TEST_SUITE_P(, BannerLifeTest,
    testing::Values(BannerCase {"Default", [] { return Banner(); }, "Banner's Constructor", "C++"},
        BannerCase {
            "Overloaded", [] { return Banner("Java"); }, "Banner's Overloaded Constructor", "Java"},
        BannerCase {"EmptyText", [] { return Banner(""); }, "Banner's Overloaded Constructor", ""}),
    [](const testing::TestParamInfo<BannerCase>& testCase) { return testCase.param.name; });

// Guards that the count grows by one per construction and never shrinks.
TEST(BannerTest, CountsOnlyConstructions)
{
    const std::int32_t before = Banner::getObjectCount();
    const CoutCapture capture;
    {
        const Banner first;
        EXPECT_EQ(Banner::getObjectCount(), before + 1);
        const Banner second("Java");
        EXPECT_EQ(Banner::getObjectCount(), before + 2);
    }
    EXPECT_EQ(Banner::getObjectCount(), before + 2);
    EXPECT_EQ(capture.text(),
        "Banner's Constructor\n"
        "Banner's Overloaded Constructor\n"
        "Banner's Destructor\n"
        "Banner's Destructor\n");
}

// Guards that one banner cannot be assigned over another, taking its text
// unannounced. That a banner cannot be copied, nor made from a string
// without saying so, is checked by snippets that must not compile
// (docs/snippets/copy_banner.cpp, docs/snippets/implicit_banner.cpp).
TEST(BannerTest, CannotBeAssigned)
{
    static_assert(!std::is_copy_assignable_v<Banner>);
    static_assert(!std::is_move_assignable_v<Banner>);
}

} // namespace
