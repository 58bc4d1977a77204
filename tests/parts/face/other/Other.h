#pragma once
// Another part of the component.
