#pragma once

#include <memory>
#include <string>

/// The platform's own picture of the running application, which advert networks show their adverts over.
namespace engine::app {

struct Activity {
    /// The name under which the platform runs the application.
    std::string name;
    int process_id = 0;
};

/// The application's activity, looked up from the platform on each call. Null while the platform has none.
std::shared_ptr<const Activity> CurrentActivity();
/// How often CurrentActivity has asked the platform.
int ActivityLookups();

}  // namespace engine::app
