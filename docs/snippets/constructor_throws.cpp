// A model, not Banner: a class like it whose constructor throws after it
// has counted itself. Its member is destroyed; its destructor never runs.
#include <iostream>
#include <stdexcept>

namespace {

struct Member {
    Member()
    {
        std::cout << "  build language" << std::endl;
    }
    ~Member()
    {
        std::cout << "  destroy language" << std::endl;
    }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;
    Member(Member&&) = delete;
    Member& operator=(Member&&) = delete;
};

class FailingBanner {
public:
    FailingBanner()
    {
        std::cout << "FailingBanner's Constructor" << std::endl;
        // Nothing takes this back when the throw below follows, so the count stays raised for a
        // banner that never came to exist.
        ++objectCount;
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

    static int getObjectCount()
    {
        return objectCount;
    }

private:
    // Built before the constructor body starts, so it is complete by the time of the throw and is
    // released during unwinding, before main's handler prints.
    Member language;
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline int objectCount = 0;
};

} // namespace

int main()
{
    try {
        const FailingBanner banner;
    } catch (const std::runtime_error& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
    // Prints 1: the single failed attempt raised the count from 0.
    std::cout << "The count is " << FailingBanner::getObjectCount() << std::endl;
}
