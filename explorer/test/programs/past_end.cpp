// A pointer one past the end of an array, where an object of another type
// happens to begin: it points at none of that object.
#include <iostream>
#include <string>

int main()
{
    std::string names[] = { "Ada", "Brian" };
    long counts[] = { 3, 5, 8, 13 };
    long* stop = counts + 4;
    long total = 0;
    for (const long* p = counts; p != stop; ++p) {
        total += *p;
    }
    std::cout << total << " " << names[0] << std::endl;
}
