#pragma once

// The game's natives, controls and model as the simulated game knows them: written out on their
// own, independently of the plug-in's names, so that the tests check the plug-in against them.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The game's hash of a name (strings, controls): Jenkins' one-at-a-time over its bytes, letters
// folded to lower case.
constexpr uint32_t nameHash(std::string_view name) {
    uint32_t hash = 0;
    for (char byte : name) {
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
        hash += static_cast<unsigned char>(byte);
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

// Entities and the player
constexpr uint64_t playerCharacter = 0x096275889B8E0EE0;
constexpr uint64_t entityPosition = 0xA86D5F069399F44D;
constexpr uint64_t entityExists = 0xD42BD6EB2E0F1677;
constexpr uint64_t deleteEntity = 0x4CD38C78BD19A497;
constexpr uint64_t forwardVector = 0x2412D9C05BB09B97;
constexpr uint64_t heading = 0xC230DD956E2F5507;
constexpr uint64_t rotation = 0xE09CAF86C32CB48F;
constexpr uint64_t velocity = 0x4805D2B1D8CF94A9;
constexpr uint64_t heightAboveGround = 0x0D3B5BAEA08F63E9;
constexpr uint64_t setRotation = 0x9CC8314DFEDE441E;
constexpr uint64_t setVelocity = 0x1C99BB7B6E96D16F;
constexpr uint64_t squaredDistance = 0xB7A628320EFF8E47;

// Models and vehicles
constexpr uint64_t modelLoaded = 0x1283B8B89DD5D1B6;
constexpr uint64_t requestModel = 0xFA28FE3A6246FC30;
constexpr uint64_t releaseModel = 0x4AD96EF928BD4F9A;
constexpr uint64_t createVehicle = 0xAF35D0D2583051B0;
constexpr uint64_t vehicleSetupFirst = 0x7263332501E07F52;
constexpr uint64_t vehicleSetupSecond = 0xFBFC4473F66CE344;
constexpr uint64_t vehicleFrameQuery = 0xD904F75DBD7AB865;
constexpr uint64_t inVehicle = 0xA3EE4A07279BB9DB;
constexpr uint64_t inVehicleOfModel = 0x796D90EFB19AA332;
constexpr uint64_t putInVehicle = 0xF75B0D629E1C063D;

// Blip
constexpr uint64_t hashString = 0xFD340785ADF8CFB7;
constexpr uint64_t addBlip = 0x23F74C2FDA6E7C61;
constexpr uint64_t blipKeepQuery = 0xB86D29B10F627379;
constexpr uint64_t removeBlip = 0xF2C3C9DA47AAA54A;

// Controls
constexpr uint64_t controlHeldQuery = 0xF3A21BCD95725A4A;
constexpr uint64_t disabledControlHeldQuery = 0xE2587F8CBBD87B1D; // also Rotate Left's query
constexpr uint64_t disabledControlJustPressedQuery = 0x91AEF906BCA88877;
constexpr uint64_t usingKeyboardAndMouse = 0xA571D46727E2B718;

// Prompts
constexpr uint64_t promptBegin = 0x04F97DE45A519419;
constexpr uint64_t promptSetControl = 0xB5352B7494A08258;
constexpr uint64_t createTextString = 0xFA925AC00EB830B9;
constexpr uint64_t promptSetText = 0x5DD02A8318420DD7;
constexpr uint64_t promptSetupFirst = 0xCA24F528D0D16289;
constexpr uint64_t promptSetupSecond = 0x876E4A35C73A6655;
constexpr uint64_t promptSetupThird = 0xEA5CCF4EEB2F82D1;
constexpr uint64_t promptSetOption = 0x560E76D5E2E1803F;
constexpr uint64_t promptFinish = 0xF7AA2696A22AD8B9;
constexpr uint64_t promptSetVisible = 0x71215ACCFDE075EE;
constexpr uint64_t promptSetEnabled = 0x8A0FB4D03A630D21;
constexpr uint64_t promptIsValid = 0x347469FBDD1589A9;
constexpr uint64_t promptDelete = 0x00EDE88D4D13CF59;

constexpr uint32_t balloonModel = 0x5EB0BAE0;

constexpr uint32_t ascend = 0x7232BAB3;
constexpr uint32_t descend = 0x65D24C98;
constexpr uint32_t forward = 0xDEBD7EF6;
constexpr uint32_t rotateLeft = 0x9DF54706;
constexpr uint32_t rotateRight = 0x97A8FD98;

// Gamepad buttons, as the frontend controls the game names them by
constexpr uint32_t padRb = 0x17BEC168; // INPUT_FRONTEND_RB
constexpr uint32_t padLb = 0xE885EF16; // INPUT_FRONTEND_LB
constexpr uint32_t padA = 0xC7B5340A;  // INPUT_FRONTEND_ACCEPT
constexpr uint32_t padX = 0x6DB8C62F;  // INPUT_FRONTEND_X

// The frontend control of a gamepad button by the name players give it, in capitals (RB, A,
// DOWN): A is the frontend's accept, B its cancel, any other is INPUT_FRONTEND_ and the name.
inline uint32_t frontendControl(std::string_view button) {
    if (button == "A") {
        return nameHash("INPUT_FRONTEND_ACCEPT");
    }
    if (button == "B") {
        return nameHash("INPUT_FRONTEND_CANCEL");
    }
    return nameHash("INPUT_FRONTEND_" + std::string(button));
}

} // namespace game
