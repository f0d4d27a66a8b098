// Gives a std::vector of each of three model classes more room than it
// has, and shows whether it copies or moves the element it holds.
#include <iostream>
#include <vector>

namespace {

// Copyable, and its move constructor may throw: the vector copies.
struct MayThrowOnMove {
    MayThrowOnMove() = default;
    MayThrowOnMove(const MayThrowOnMove&)
    {
        std::cout << "  copied" << std::endl;
    }
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): the case shown
    MayThrowOnMove(MayThrowOnMove&&)
    {
        std::cout << "  moved" << std::endl;
    }
    MayThrowOnMove& operator=(const MayThrowOnMove&) = default;
    MayThrowOnMove& operator=(MayThrowOnMove&&) = default;
    ~MayThrowOnMove() = default;
};

// Copyable, and its move constructor is noexcept: the vector moves.
struct NoexceptMove {
    NoexceptMove() = default;
    NoexceptMove(const NoexceptMove&)
    {
        std::cout << "  copied" << std::endl;
    }
    NoexceptMove(NoexceptMove&&) noexcept
    {
        std::cout << "  moved" << std::endl;
    }
    NoexceptMove& operator=(const NoexceptMove&) = default;
    NoexceptMove& operator=(NoexceptMove&&) = default;
    ~NoexceptMove() = default;
};

// Not copyable, and its move constructor may throw: the vector moves, as
// there is nothing else it can do.
struct MoveOnly {
    MoveOnly() = default;
    MoveOnly(const MoveOnly&) = delete;
    // NOLINTNEXTLINE(performance-noexcept-move-constructor): the case shown
    MoveOnly(MoveOnly&&)
    {
        std::cout << "  moved" << std::endl;
    }
    MoveOnly& operator=(const MoveOnly&) = delete;
    MoveOnly& operator=(MoveOnly&&) = default;
    ~MoveOnly() = default;
};

template <typename Element> void grow(const char* name)
{
    std::cout << name << ":" << std::endl;
    std::vector<Element> elements(1);
    // More room than it has: the vector takes a larger block and puts its
    // one element there, by std::move_if_noexcept.
    elements.reserve(elements.capacity() + 1);
}

} // namespace

int main()
{
    grow<MayThrowOnMove>("MayThrowOnMove");
    grow<NoexceptMove>("NoexceptMove");
    grow<MoveOnly>("MoveOnly");
}
