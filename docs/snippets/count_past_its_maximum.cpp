// Counts one more than a std::int32_t holds: with std::atomic's fetch_add
// the count wraps around, as defined; as a plain std::int32_t it overflows,
// which is undefined behaviour.
#include <atomic>
#include <cstdint>
#include <iostream>
#include <limits>

int main()
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    std::atomic<std::int32_t> atomicCount = most;
    atomicCount.fetch_add(1);
    std::cout << "The atomic count is " << atomicCount << std::endl;
    std::int32_t plainCount = most;
    ++plainCount;
    std::cout << "The plain count is " << plainCount << std::endl;
}
