package { public native function isNaN(value:Number = 0/0):Boolean; }
