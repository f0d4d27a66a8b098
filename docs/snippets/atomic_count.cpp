// A count like Banner's, made std::atomic and given its first value with
// "= 0" in the class, counted on two threads at once.
#include <atomic>
#include <cstdint>
#include <iostream>
#include <thread>

class Counted {
public:
    Counted()
    {
        ++objectCount;
    }

    static std::int32_t getObjectCount()
    {
        return objectCount;
    }

private:
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline std::atomic<std::int32_t> objectCount = 0;
};

namespace {

void makeCounted()
{
    for (int i = 0; i < 1000; ++i) {
        const Counted counted;
    }
}

} // namespace

int main()
{
    std::thread other(makeCounted);
    makeCounted();
    other.join();
    std::cout << "The count is " << Counted::getObjectCount() << std::endl;
    std::cout << "Always lock-free: " << std::boolalpha
              << std::atomic<std::int32_t>::is_always_lock_free << std::endl;
}
