// What std::move does: it casts, and moves nothing. Each expression's value
// category, as decltype of the expression in parentheses tells it, and the
// constructor each picks.
#include <iostream>
#include <type_traits>
#include <utility>

namespace {

class Text {
public:
    Text() = default;
    Text(const Text&)
    {
        std::cout << "  copied" << std::endl;
    }
    Text(Text&&) noexcept
    {
        std::cout << "  moved" << std::endl;
    }
    Text& operator=(const Text&) = delete;
    Text& operator=(Text&&) = delete;
    ~Text() = default;
};

template <typename T> const char* category()
{
    if (std::is_lvalue_reference_v<T>) {
        return "lvalue";
    }
    return std::is_rvalue_reference_v<T> ? "xvalue" : "prvalue";
}

} // namespace

// decltype((e)) is T& for an lvalue, T&& for an xvalue, T for a prvalue.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): a function could not print the expression's text
#define SHOW(e) std::cout << #e << ": " << category<decltype((e))>() << std::endl

int main()
{
    Text text;
    const Text kept;
    SHOW(text);
    SHOW(std::move(text));
    SHOW(Text());
    std::cout << "Text a = text;" << std::endl;
    const Text a = text;
    std::cout << "Text b = std::move(text);" << std::endl;
    const Text b = std::move(text);
    std::cout << "Text c = std::move(kept);" << std::endl;
    // NOLINTNEXTLINE(performance-move-const-arg): the copy shown
    const Text c = std::move(kept);
    std::cout << "Text d = Text();" << std::endl;
    // No line: the prvalue initializes d itself.
    [[maybe_unused]] const Text d = Text();
}
