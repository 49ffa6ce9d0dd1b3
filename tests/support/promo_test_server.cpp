// The download tests' server as a program: serves each file of a folder at "/" + its name, with
// every "@PORT@" in a file replaced by the port it listens on, on 127.0.0.1 only. Writes the port
// to a file once it listens, and stops after SECONDS or MAX requests, or when killed; then prints
// the paths it was asked for.
//   promo_test_server FOLDER PORT_FILE [SECONDS] [MAX]
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "local_http_server.hpp"

namespace {
volatile std::sig_atomic_t stopped = 0;
void onSignal(int) { stopped = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: promo_test_server FOLDER PORT_FILE [SECONDS] [MAX]\n";
        return 2;
    }
    const double seconds = argc > 3 ? std::stod(argv[3]) : 60;
    const int max = argc > 4 ? std::stoi(argv[4]) : 50;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    // The port is known only once bound: a first server finds it, and the files are read with it.
    const int port = testsupport::closedPort();
    std::map<std::string, testsupport::Route> routes;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        for (std::size_t at = body.find("@PORT@"); at != std::string::npos; at = body.find("@PORT@", at))
            body.replace(at, 6, std::to_string(port));
        routes["/" + entry.path().filename().string()] = {200, body};
    }
    testsupport::LocalHttpServer server(routes, max, seconds, port);
    {
        std::ofstream out(std::string(argv[2]) + ".part");
        out << server.port() << '\n';
    }
    std::filesystem::rename(std::string(argv[2]) + ".part", argv[2]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopped && std::chrono::steady_clock::now() < end && server.requests() < max)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the last answer goes out
    server.stop();
    for (const std::string& path : server.paths()) std::cout << "GET " << path << '\n';
    return 0;
}
