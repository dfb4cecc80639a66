// `tintrove_icons FOLDER`: draws the app icon at the sizes browsers and home
// screens ask for into FOLDER. The browser build runs it (in node) while it
// puts the site together.
#include "frontends/web/AppIcon.h"
#include "platform/image/PngFile.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tintrove_icons FOLDER\n";
        return 2;
    }
    struct Icon {
        const char* Name;
        int32_t Size;
        tintrove::AppIconShape Shape;
    };
    using Shape = tintrove::AppIconShape;
    const Icon icons[] = {
        {"icon-192.png", 192, Shape::Tile},
        {"icon-512.png", 512, Shape::Tile},
        {"maskable-192.png", 192, Shape::FullBleed},
        {"maskable-512.png", 512, Shape::FullBleed},
        // Home screens that round the corners themselves want no transparency.
        {"apple-touch-icon.png", 180, Shape::FullBleed},
        {"favicon-32.png", 32, Shape::Tile},
    };
    for (const Icon& icon : icons) {
        const std::string path = std::string(argv[1]) + "/" + icon.Name;
        std::string error;
        if (!tintrove::SavePng(path, tintrove::DrawAppIcon(icon.Size, icon.Shape), error)) {
            std::cerr << "tintrove_icons: " << path << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}
