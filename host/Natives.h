/*
 * Names each game native the plug-in calls by the 64-bit hash that callNative hands to the host's
 * nativeInit. The values must stay equal to the simulated game's own list, which is written out
 * apart so that the tests compare the two.
 */
#pragma once

// Every game native the plug-in calls, named once by its role. Arguments and results are
// described where each is called.

#include <cstdint>

// uint64_t underneath, so callNative's cast hands the host the whole hash without narrowing.
enum class NativeHash : uint64_t {
    // Player and entities
    playerCharacter = 0x096275889B8E0EE0,
    // Called by readPosition with the entity, a flag and 0; the result is read back as three
    // floats.
    entityPosition = 0xA86D5F069399F44D,
    entityExists = 0xD42BD6EB2E0F1677,
    entityForwardVector = 0x2412D9C05BB09B97,
    entityHeading = 0xC230DD956E2F5507,
    entityRotation = 0xE09CAF86C32CB48F,
    entityVelocity = 0x4805D2B1D8CF94A9,
    entityHeightAboveGround = 0x0D3B5BAEA08F63E9,
    setEntityRotation = 0x9CC8314DFEDE441E,
    setEntityVelocity = 0x1C99BB7B6E96D16F,
    deleteEntity = 0x4CD38C78BD19A497,
    squaredDistance = 0xB7A628320EFF8E47,

    // Models and vehicles
    modelLoaded = 0x1283B8B89DD5D1B6,
    requestModel = 0xFA28FE3A6246FC30,
    releaseModel = 0x4AD96EF928BD4F9A,
    createVehicle = 0xAF35D0D2583051B0,
    vehicleSetupFirst = 0x7263332501E07F52,
    vehicleSetupSecond = 0xFBFC4473F66CE344,
    vehicleFrameQuery = 0xD904F75DBD7AB865,
    characterInVehicle = 0xA3EE4A07279BB9DB,
    characterInVehicleModel = 0x796D90EFB19AA332,
    putCharacterInVehicle = 0xF75B0D629E1C063D,

    // Map blip
    hashString = 0xFD340785ADF8CFB7,
    addBlipForEntity = 0x23F74C2FDA6E7C61,
    blipKeepQuery = 0xB86D29B10F627379,
    removeBlip = 0xF2C3C9DA47AAA54A,

    // Controls
    controlHeld = 0xF3A21BCD95725A4A,
    // Asked by the gamepad spawn with 0 and the combo's hold control; the result is read as a
    // bool.
    disabledControlHeld = 0xE2587F8CBBD87B1D,
    disabledControlJustPressed = 0x91AEF906BCA88877,
    // Asked with 0 first; true skips the gamepad spawn for that pass.
    usingKeyboardAndMouse = 0xA571D46727E2B718,

    // Prompts
    promptBegin = 0x04F97DE45A519419,
    promptSetControl = 0xB5352B7494A08258,
    createTextString = 0xFA925AC00EB830B9,
    promptSetText = 0x5DD02A8318420DD7,
    promptSetupFirst = 0xCA24F528D0D16289,
    promptSetupSecond = 0x876E4A35C73A6655,
    promptSetupThird = 0xEA5CCF4EEB2F82D1,
    promptSetOption = 0x560E76D5E2E1803F,
    promptFinish = 0xF7AA2696A22AD8B9,
    promptSetVisible = 0x71215ACCFDE075EE,
    promptSetEnabled = 0x8A0FB4D03A630D21,
    promptIsValid = 0x347469FBDD1589A9,
    promptDelete = 0x00EDE88D4D13CF59,
};
