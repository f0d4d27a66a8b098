// A model, not the employee: where a setter that takes its string by value
// and moves it frees the member's old block. The C++ library decides.
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <utility>

namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): what the model watches
const void* oldBlock = nullptr;
const char* stage = "before setName";
const char* freedAt = "nowhere";
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

class Record {
public:
    void setName(std::string newName)
    {
        stage = "in the move into the member";
        name = std::move(newName);
        stage = "with the parameter, after the move";
    }
    const void* block() const
    {
        return name.data();
    }

private:
    std::string name;
};

} // namespace

// Every block is freed through here, which notes when the old one is.
// NOLINTBEGIN(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
void* operator new(std::size_t size)
{
    if (void* block = std::malloc(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (block != nullptr && block == oldBlock) {
        freedAt = stage;
    }
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}
// NOLINTEND(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)

int main()
{
    Record record;
    record.setName(std::string(40, 'a'));
    oldBlock = record.block();
    record.setName(std::string(40, 'b'));
    std::cout << "The old name's block was freed " << freedAt << "." << std::endl;
}
