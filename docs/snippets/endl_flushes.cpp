// Writes three lines ended with std::endl and three ended with '\n' to a
// stream whose buffer counts how often the stream asks it to flush.
#include <iostream>
#include <sstream>
#include <streambuf>

namespace {

// Keeps what is written, as a std::stringbuf does, and counts each flush.
class CountingBuffer : public std::stringbuf {
public:
    int getFlushes() const
    {
        return flushes;
    }

protected:
    int sync() override
    {
        ++flushes;
        return std::stringbuf::sync();
    }

private:
    int flushes = 0;
};

} // namespace

int main()
{
    CountingBuffer withEndl;
    std::ostream endlStream(&withEndl);
    for (int i = 0; i < 3; ++i) {
        endlStream << "I love C++" << std::endl;
    }
    CountingBuffer withNewline;
    std::ostream newlineStream(&withNewline);
    for (int i = 0; i < 3; ++i) {
        newlineStream << "I love C++" << '\n';
    }
    std::cout << "std::endl: " << withEndl.getFlushes() << " flushes" << std::endl;
    std::cout << "'\\n': " << withNewline.getFlushes() << " flushes" << std::endl;
}
