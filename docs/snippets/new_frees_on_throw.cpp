// A model, not Banner: a class whose constructor throws, made with new. The
// class has an allocation function of its own, which says what it does.
#include <cstddef>
#include <iostream>
#include <new>
#include <stdexcept>

namespace {

class FailingBanner {
public:
    FailingBanner()
    {
        std::cout << "FailingBanner's Constructor" << std::endl;
        throw std::runtime_error("no banner after all");
    }
    ~FailingBanner()
    {
        std::cout << "FailingBanner's Destructor" << std::endl;
    }
    FailingBanner(const FailingBanner&) = delete;
    FailingBanner& operator=(const FailingBanner&) = delete;
    FailingBanner(FailingBanner&&) = delete;
    FailingBanner& operator=(FailingBanner&&) = delete;

    static void* operator new(std::size_t size)
    {
        std::cout << "  memory for a FailingBanner taken" << std::endl;
        return ::operator new(size);
    }
    static void operator delete(void* memory)
    {
        std::cout << "  memory for a FailingBanner given back" << std::endl;
        ::operator delete(memory);
    }
};

} // namespace

int main()
{
    try {
        const FailingBanner* const banner = new FailingBanner;
        // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): never reached, as new throws
        delete banner;
    } catch (const std::runtime_error& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
}
