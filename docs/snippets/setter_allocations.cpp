// A model, not the employee: the same long name set again and again, by a
// setter that takes it by value and by one that takes a const reference,
// counting the blocks of memory each asks for.
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <utility>

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): what the model counts
int allocations = 0;

class ByValue {
public:
    void setName(std::string newName)
    {
        name = std::move(newName);
    }

private:
    std::string name;
};

class ByReference {
public:
    void setName(const std::string& newName)
    {
        name = newName;
    }

private:
    std::string name;
};

template <typename Record> int allocationsForThreeCalls(const std::string& kept)
{
    Record record;
    allocations = 0;
    for (int i = 0; i < 3; ++i) {
        record.setName(kept);
    }
    return allocations;
}

} // namespace

// Every allocation of the program goes through here, and is counted. The
// memory comes from malloc, as the replaced functions cannot call themselves.
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    std::free(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

int main()
{
    const std::string kept = "Edda Quint, of the accounts department";
    const int byValue = allocationsForThreeCalls<ByValue>(kept);
    const int byReference = allocationsForThreeCalls<ByReference>(kept);
    std::cout << "by value: " << byValue << " allocations" << std::endl;
    std::cout << "by const reference: " << byReference << " allocation" << std::endl;
}
