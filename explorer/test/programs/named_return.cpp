// A value built in the callee's frame straight into the caller's variable.
#include <iostream>
#include <string>

class Buffer {
public:
    explicit Buffer(std::string text) : text_(std::move(text)) {}
    ~Buffer() { std::cout << "~Buffer " << text_ << std::endl; }
    Buffer(const Buffer& other) : text_(other.text_) { std::cout << "copy" << std::endl; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

Buffer named()
{
    Buffer b("a text too long to fit in the string itself");
    std::cout << b.text() << std::endl;
    return b;
}

int main()
{
    Buffer a = named();
    std::cout << a.text() << std::endl;
}
