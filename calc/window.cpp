/*
 * Gives each window's form name, as used in failure texts such as Find's.
 */
#include "calc/window.h"

namespace calc {

const char* WindowName(Window window) {
    switch (window) {
        case Window::Main:
            return "form1";
        case Window::Mesh:
            return "form2";
        case Window::Budget:
            return "form3";
        case Window::Readme:
            return "FLeiame";
        case Window::Study:
            return "form4";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace calc
