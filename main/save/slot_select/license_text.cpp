#include "main/save/slot_select/license_text.h"

namespace quib {

// The engine layer stands on these libraries; their holders and grants are quoted as they ship them.
const char* const LicenseText::LicenseTextPavo =
    "\n\n\n"
    "Pavo, the engine layer of QuibRPG, is built on SDL2, SDL_image, SDL_mixer and SDL_ttf,\n"
    "Copyright (C) 1997-2022 Sam Lantinga, and on Recast & Detour, Copyright (c) 2009-2010 Mikko Mononen.\n"
    "Both are provided under this licence:\n"
    "\n"
    "This software is provided 'as-is', without any express or implied warranty. In no event will the "
    "authors be held liable for any damages arising from the use of this software.\n"
    "\n"
    "Permission is granted to anyone to use this software for any purpose, including commercial "
    "applications, and to alter it and redistribute it freely, subject to the following restrictions:\n"
    "1. The origin of this software must not be misrepresented; you must not claim that you wrote the "
    "original software. If you use this software in a product, an acknowledgment in the product "
    "documentation would be appreciated but is not required.\n"
    "2. Altered source versions must be plainly marked as such, and must not be misrepresented as being "
    "the original software.\n"
    "3. This notice may not be removed or altered from any source distribution.\n"
    "\n"
    "Pavo also uses libepoxy, Copyright (c) 2013-2014 Intel Corporation (MIT licence), and Clipper, "
    "Copyright (c) 2010-2013 Angus Johnson (Boost Software License 1.0). THESE LIBRARIES ARE PROVIDED "
    "\"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED.";

const char* const LicenseText::LicenseTextMarrow =
    "\n\n\n"
    "Marrow Runtimes Licence Agreement\n"
    "Last updated December 31, 2026\n"
    "Copyright (c) 2026, the QuibRPG developers. All rights reserved.\n"
    "\n"
    "Marrow is the skeletal animation runtime that moves every figure of QuibRPG: its bones, slots, skins, "
    "animation tracks and their mixing. It was written for this game, together with the figure maker that "
    "authors its figure files.\n"
    "\n"
    "Integration of the Marrow runtime into a product is permitted, in source or binary form, with or "
    "without modification, provided that the figures it plays are made with the Marrow figure maker (whose "
    "editor licence is the same as this one) and that this notice and the copyright line above are kept in "
    "every copy of the runtime's source.\n"
    "\n"
    "Redistribution of the runtime on its own, outside a product that uses it, needs the written "
    "permission of its rights holders.\n"
    "\n"
    "THE MARROW RUNTIME IS PROVIDED BY ITS RIGHTS HOLDERS \"AS IS\" AND ANY EXPRESS OR IMPLIED WARRANTIES, "
    "INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR "
    "PURPOSE, ARE DISCLAIMED. IN NO EVENT SHALL THE RIGHTS HOLDERS BE LIABLE FOR ANY DIRECT, INDIRECT, "
    "INCIDENTAL, SPECIAL, EXEMPLARY OR CONSEQUENTIAL DAMAGES ARISING IN ANY WAY OUT OF THE USE OF THE "
    "RUNTIME, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.";

const char* const LicenseText::LicenseTextVelto =
    "\n\n\n"
    "Velto\n"
    "\n"
    "QuibRPG was developed with the help of Velto, a coding assistant.\n"
    "\n"
    "Velto helped with scripting, systems design and feature implementation across the game.\n"
    "\n"
    "Velto is made by the Velto team.\n"
    "Velto and its name are the property of its makers; all rights reserved.\n"
    "Velto is used under its makers' usage policies.";

std::string LicenseText::get_license_text(int license) {
    switch (license) {
        case PAVO: return LicenseTextPavo;
        case MARROW: return LicenseTextMarrow;
        case VELTO: return LicenseTextVelto;
        default: return NotFound;
    }
}

}  // namespace quib
