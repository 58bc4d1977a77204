// An empty program: the layering checks link one layer of the game into it, whole.
int main() { return 0; }
