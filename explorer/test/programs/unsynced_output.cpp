// Unsynchronised with C's streams, std::cout keeps its own buffer, which a
// terminal does not flush: lines ended with "\n" wait for std::endl, and an
// abort loses those still waiting.
#include <cstdlib>
#include <iostream>

int main()
{
    std::ios_base::sync_with_stdio(false);
    std::cout << "first\n";
    std::cout << "second\n";
    std::cout << "third" << std::endl;
    std::cout << "lost\n";
    std::abort();
}
