// The cost of starting and ending a C++ program that does nothing, to compare a run against.
int main() { return 0; }
