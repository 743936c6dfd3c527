// Writes its arguments, one per line, to "linha.txt" beside itself. When a
// file "espera" lies there too, it stays running until "fim" appears (or
// for at most 30 seconds, or until its folder is gone). On its way out it
// leaves "saiu".
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char *argv[])
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::absolute(fs::path(argv[0])).parent_path();
    {
        std::ofstream out(dir / "linha.txt");
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    if (fs::exists(dir / "espera")) {
        for (int i = 0; i < 3000 && fs::exists(dir) && !fs::exists(dir / "fim"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ofstream(dir / "saiu").put('\n');
    return 0;
}
