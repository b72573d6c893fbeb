// Creates a QObject that Qt's parent–child ownership will delete, without a bare `new`.
#pragma once

#include <QObject>

#include <memory>
#include <utility>

namespace nuvelo::desktop {

// A new T owned by `parent` (deleted with it, or earlier by deleteLater()).
template <class T, class... Args>
T* makeChild(QObject* parent, Args&&... args) {
  auto object = std::make_unique<T>(std::forward<Args>(args)...);
  object->setParent(parent);
  return object.release();
}

}  // namespace nuvelo::desktop
