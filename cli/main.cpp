#include <iostream>

int main() {
    std::cout << "modelos-cli " << MODELOS_VERSION << "\n";
    return 0;
}
