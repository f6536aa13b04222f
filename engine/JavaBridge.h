#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {

// The process's Java virtual machine as the native entry receives it. The
// desktop has none; the host hands over a stand-in (`JavaBridge::getJavaVM`).
struct JavaVM {
    std::string description;
};

// Calls into static Java methods, looked up by class, name and signature as
// the Java native interface does it. A method is found only under its exact
// signature; a call that finds nothing does nothing and returns false.
// On the desktop the methods are C++ functions registered by a stand-in of
// the Java side (DesktopActivity); tests register their own. Main thread only.
class JavaBridge {
public:
    // The activity whose static methods the game calls.
    static constexpr const char* kAppActivity = "org/quillfire/game/AppActivity";

    static constexpr const char* kVoidSignature = "()V";
    static constexpr const char* kIntSignature = "(I)V";
    static constexpr const char* kStringSignature = "()Ljava/lang/String;";

    using VoidMethod = std::function<void()>;
    using IntMethod = std::function<void(int)>;
    using StringMethod = std::function<std::string()>;

    static JavaVM* getJavaVM();

    // Registering a method again replaces it. The signature follows from the kind.
    static void registerVoidMethod(const std::string& className, const std::string& methodName, VoidMethod method);
    static void registerIntMethod(const std::string& className, const std::string& methodName, IntMethod method);
    static void registerStringMethod(const std::string& className, const std::string& methodName, StringMethod method);
    static void unregisterMethod(const std::string& className, const std::string& methodName,
                                 const std::string& signature);
    static void unregisterAll();

    static bool hasStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    // "()V"
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature);
    // "(I)V"
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& signature, int argument);
    // "()Ljava/lang/String;": the text in `result`.
    static bool callStaticStringMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature, std::string& result);

private:
    using MethodKey = std::tuple<std::string, std::string, std::string>;
    struct Methods {
        std::map<MethodKey, VoidMethod> voidMethods;
        std::map<MethodKey, IntMethod> intMethods;
        std::map<MethodKey, StringMethod> stringMethods;
    };
    static Methods& methods();
};

}  // namespace engine
