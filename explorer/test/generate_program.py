#!/usr/bin/env python3
"""A small random program of the kinds a learner writes, the same for the same seed.

   generate_program.py SEED > program.cpp
"""
import random
import sys


def _hierarchy(r, n):
    a, b = r.randint(1, 9), r.randint(1, 9)
    virtual = r.random() < 0.6
    v = "virtual " if virtual else ""
    over = " override" if virtual else ""
    return f"""
class Base{n} {{
public:
    explicit Base{n}(int v) : value(v) {{ std::cout << "Base{n} " << value << std::endl; }}
    {v}~Base{n}() {{ std::cout << "~Base{n}" << std::endl; }}
    {v}int get() const {{ return value; }}

protected:
    int value;
}};

class Derived{n} final : public Base{n} {{
public:
    Derived{n}(int v, int e) : Base{n}(v), extra(e) {{}}
    int get() const{over} {{ return value + extra; }}

private:
    int extra;
}};

void part{n}()
{{
    Derived{n} d({a}, {b});
    Base{n}& asBase = d;
    std::cout << "got " << asBase.get() << std::endl;
}}
"""


def _members(r, n):
    x = r.randint(1, 99)
    return f"""
struct Inner{n} {{
    explicit Inner{n}(int v) : x(v) {{}}
    int x;
}};

struct Outer{n} {{
    Outer{n}(int v, std::string l) : inner(v), label(std::move(l)) {{}}
    Inner{n} inner;
    std::string label;
}};

void part{n}()
{{
    Outer{n} outer({x}, "{r.choice(["red", "blue", "green"])}");
    outer.inner.x += 1;
    std::cout << outer.label << " " << outer.inner.x << std::endl;
}}
"""


def _vector(r, n):
    values = [r.randint(0, 50) for _ in range(r.randint(1, 4))]
    return f"""
void part{n}()
{{
    std::vector<int> numbers;
    for (int v : {{{", ".join(map(str, values))}}}) numbers.push_back(v);
    int sum = 0;
    for (int v : numbers) sum += v;
    std::cout << "sum " << sum << std::endl;
}}
"""


def _smart(r, n):
    v = r.randint(1, 9)
    return f"""
struct Item{n} {{
    explicit Item{n}(int v) : value(v) {{}}
    ~Item{n}() {{ std::cout << "~Item{n} " << value << std::endl; }}
    int value;
}};

void part{n}()
{{
    auto owned = std::make_unique<Item{n}>({v});
    std::shared_ptr<Item{n}> shared = std::make_shared<Item{n}>({v + 1});
    std::shared_ptr<Item{n}> other = shared;
    owned->value += other->value;
    std::cout << "owned " << owned->value << " shared by " << shared.use_count() << std::endl;
}}
"""


def _raw(r, n):
    count = r.randint(2, 4)
    return f"""
struct Cell{n} {{
    int value;
    Cell{n}* next;
}};

void part{n}()
{{
    Cell{n}* head = nullptr;
    for (int i = 0; i < {count}; ++i) head = new Cell{n}{{i, head}};
    int* many = new int[{count}];
    for (int i = 0; i < {count}; ++i) many[i] = head->value * i;
    std::cout << "last " << many[{count - 1}] << std::endl;
    delete[] many;
    while (head != nullptr) {{
        Cell{n}* next = head->next;
        delete head;
        head = next;
    }}
}}
"""


def _references(r, n):
    a, b = r.randint(1, 20), r.randint(1, 20)
    return f"""
void swapped{n}(int& left, int& right)
{{
    int kept = left;
    left = right;
    right = kept;
}}

void part{n}()
{{
    int first = {a};
    int second = {b};
    int& alias = first;
    swapped{n}(alias, second);
    std::cout << first << " " << second << std::endl;
}}
"""


def _arrays(r, n):
    size = r.randint(2, 5)
    return f"""
void part{n}()
{{
    int squares[{size}];
    for (int i = 0; i < {size}; ++i) squares[i] = i * i;
    double halves[2] = {{{r.randint(1, 9)}.5, {r.randint(1, 9)}.25}};
    std::cout << squares[{size - 1}] << " " << halves[0] + halves[1] << std::endl;
}}
"""


def _lambdas(r, n):
    a, b = r.randint(1, 9), r.randint(1, 9)
    return f"""
void part{n}()
{{
    int base = {a};
    int count = 0;
    auto add = [base, &count](int amount) {{
        count += 1;
        return base + amount;
    }};
    int result = add({b});
    std::cout << "result " << result << " after " << count << std::endl;
}}
"""


def _exceptions(r, n):
    limit = r.randint(1, 5)
    return f"""
struct Guard{n} {{
    explicit Guard{n}(int d) : depth(d) {{}}
    ~Guard{n}() {{ std::cout << "~Guard{n} " << depth << std::endl; }}
    int depth;
}};

void descend{n}(int depth)
{{
    Guard{n} guard(depth);
    if (depth == {limit}) throw std::runtime_error("too deep");
    descend{n}(depth + 1);
}}

void part{n}()
{{
    try {{
        descend{n}(0);
    }} catch (const std::runtime_error& error) {{
        std::cout << "caught " << error.what() << std::endl;
    }}
}}
"""


KINDS = [_hierarchy, _members, _vector, _smart, _raw, _references, _arrays, _lambdas, _exceptions]


def program(seed):
    r = random.Random(seed)
    kinds = r.sample(KINDS, r.randint(2, 4))
    parts = "".join(kind(r, n) for n, kind in enumerate(kinds, 1))
    calls = "".join(f"    part{n}();\n" for n in range(1, len(kinds) + 1))
    return (f"// Generated from seed {seed}.\n#include <iostream>\n#include <memory>\n#include <stdexcept>\n"
            f"#include <string>\n#include <utility>\n#include <vector>\n{parts}\nint main()\n{{\n{calls}}}\n")


if __name__ == "__main__":
    sys.stdout.write(program(int(sys.argv[1])))
