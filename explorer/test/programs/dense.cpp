// Twenty locals over four nested calls beside eight heap objects that
// point at each other: a small tree whose nodes know their parent.
#include <iostream>

struct Item {
    int id;
    Item* parent;
    Item* left;
    Item* right;
};

Item* make(int id, Item* parent)
{
    Item* item = new Item{id, parent, nullptr, nullptr};
    return item;
}

int inner(Item* a, Item* b, int depth, int width, Item* c)
{
    int sum = a->id + b->id + c->id;
    Item* up = a->parent;
    int level = depth * width;
    Item* across = b->right;
    int total = sum + level;
    std::cout << "inner " << total << " " << (up != nullptr) << " " << (across != nullptr) << std::endl;
    return total;
}

int middle(Item* root, Item* pick, int depth, int width, int seed)
{
    Item* l = root->left;
    Item* r = root->right;
    int got = inner(l, r, depth + 1, width, pick);
    int twice = got * 2;
    int mixed = twice + seed;
    return mixed;
}

int outer(Item* root, int depth, int width, Item* leaf, int seed)
{
    Item* first = root->left->left;
    Item* second = root->right->right;
    int a = middle(root, leaf, depth + 1, width, seed);
    int b = a + first->id + second->id;
    int c = b % 7;
    return c;
}

int main()
{
    Item* root = make(1, nullptr);
    root->left = make(2, root);
    root->right = make(3, root);
    root->left->left = make(4, root->left);
    root->left->right = make(5, root->left);
    root->right->left = make(6, root->right);
    root->right->right = make(7, root->right);
    root->left->left->left = make(8, root->left->left);
    Item* leaf = root->left->left->left;
    int depth = 0;
    int width = 2;
    int seed = 11;
    int result = outer(root, depth, width, leaf, seed);
    std::cout << "result " << result << std::endl;
    Item* all[] = {root->left->left->left, root->left->left, root->left->right, root->right->left,
                   root->right->right, root->left, root->right, root};
    for (Item* item : all) delete item;
}
