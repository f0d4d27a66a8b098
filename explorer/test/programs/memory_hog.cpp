// Keeps asking for memory until none is left under the memory limit.
#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::vector<std::string> blocks;
    for (;;) {
        blocks.emplace_back(4 * 1024 * 1024, 'x');
    }
}
