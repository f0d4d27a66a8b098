// Vectors that end at one closing brace, last declared first: while the
// elements of one are destroyed, the vectors declared after it are gone.
#include <iostream>
#include <vector>

struct Tag {
    explicit Tag(int number)
        : n(number)
    {
    }
    Tag(const Tag& other)
        : n(other.n)
    {
        std::cout << "copied " << n << std::endl;
    }
    ~Tag() { std::cout << "tag " << n << " gone" << std::endl; }
    int n;
};

int main()
{
    std::vector<Tag> first;
    first.emplace_back(1);
    first.emplace_back(2);
    std::vector<Tag> second;
    second.emplace_back(3);
    std::vector<int> numbers = { 4, 5, 6 };
    std::cout << first.size() + second.size() + numbers.size() << std::endl;
}
