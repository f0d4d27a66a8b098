// A derived class that declares its destructor, even as "override =
// default", gets no implicit move: std::move of it copies its base part.
#include <iostream>
#include <utility>

namespace {

struct Text {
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

struct Base {
    Base() = default;
    virtual ~Base() = default;
    Base(const Base&) = default;
    Base(Base&&) = default;
    Base& operator=(const Base&) = delete;
    Base& operator=(Base&&) = delete;

    Text name;
};

struct Undeclared final : Base { };

struct Declared final : Base {
    ~Declared() override = default;
};

} // namespace

int main()
{
    std::cout << "std::move of a class that declares no destructor:" << std::endl;
    Undeclared undeclared;
    const Undeclared fromUndeclared = std::move(undeclared);
    std::cout << "std::move of one that declares ~Declared() override = default:" << std::endl;
    Declared declared;
    // NOLINTNEXTLINE(performance-move-const-arg): the copy shown
    const Declared fromDeclared = std::move(declared);
}
