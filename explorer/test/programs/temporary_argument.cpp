// make builds its named return value in main's temporary, which show is
// given. Temporaries a call's reference parameter is bound to live on to the
// end of the full-expression that made the call, past the call's return: the
// string make is given, while show runs, and the Label show is given, while
// its destructor runs after show returns.
#include <iostream>
#include <string>

class Label {
public:
    explicit Label(const std::string& text) : text_(text) {}
    Label(const Label& other) = default;
    ~Label() { std::cout << "~Label " << text_ << std::endl; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

Label make(const std::string& text)
{
    Label label(text);
    return label;
}

void show(const Label& label)
{
    std::cout << label.text() << std::endl;
}

int main()
{
    show(make("mini"));
    std::cout << "done" << std::endl;
}
